#include "desktop/SurfaceBlend.h"

#include <cstdint>
#include <cstring>

namespace desktop {

namespace {

// Eight channels (two pixels) at a time in 16-bit lanes: every sum below
// fits, since colour * a + under * (255 - a) is at most 255 * 255.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

// x / 255, exact for every x up to 255 * 255, in shifts.
std::uint32_t divide255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    // The canvas's own layout, little-endian: constant shifts let the loop run wide.
    if (!surface || SDL_MUSTLOCK(surface) || SDL_BYTEORDER != SDL_LIL_ENDIAN ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_Rect area;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    const std::uint32_t a = color.a, keep = 255 - a;
    // The colour's share of each channel, premultiplied once.
    const std::uint32_t r = color.r * a, g = color.g * a, b = color.b * a;
    // In memory a pixel is blue, green, red, alpha; alpha stays as it is
    // (times 255, divided by 255).
    const auto r16 = static_cast<std::uint16_t>(r), g16 = static_cast<std::uint16_t>(g),
               b16 = static_cast<std::uint16_t>(b), keep16 = static_cast<std::uint16_t>(keep);
    const Lanes8 add = {b16, g16, r16, 0, b16, g16, r16, 0};
    const Lanes8 times = {keep16, keep16, keep16, 255, keep16, keep16, keep16, 255};
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // Copied out: the stores below may alias ints, which would keep the loop narrow.
    const std::ptrdiff_t pitch = surface->pitch, left = area.x, top = area.y, width = area.w, bottom = area.y + area.h;
    for (std::ptrdiff_t y = top; y < bottom; ++y) {
        auto* row = pixels + y * pitch + left * 4;
        std::ptrdiff_t x = 0;
        for (; x + 2 <= width; x += 2) {
            Bytes8 under;
            std::memcpy(&under, row + x * 4, sizeof under);
            Lanes8 sum = __builtin_convertvector(under, Lanes8) * times + add;
            sum = (sum + 1 + (sum >> 8)) >> 8;
            const Bytes8 out = __builtin_convertvector(sum, Bytes8);
            std::memcpy(row + x * 4, &out, sizeof out);
        }
        if (x < width) {
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, sizeof p);
            p = (p & 0xff000000u) | (divide255(r + ((p >> 16) & 0xffu) * keep) << 16) |
                (divide255(g + ((p >> 8) & 0xffu) * keep) << 8) | divide255(b + (p & 0xffu) * keep);
            std::memcpy(row + x * 4, &p, sizeof p);
        }
    }
    return true;
}

}  // namespace desktop
