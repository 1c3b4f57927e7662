#include "desktop/SurfaceBlend.h"

#include <cstdint>

namespace desktop {

namespace {

// x / 255, exact for every x up to 255 * 255, in shifts.
std::uint32_t divide255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    // The canvas's own layout: constant shifts let the loop run wide.
    if (!surface || SDL_MUSTLOCK(surface) ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_Rect area;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    const std::uint32_t a = color.a, keep = 255 - a;
    // The colour's share of each channel, premultiplied once.
    const std::uint32_t r = color.r * a, g = color.g * a, b = color.b * a;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // Copied out: the stores below may alias ints, which would keep the loop narrow.
    const std::ptrdiff_t pitch = surface->pitch, left = area.x, top = area.y, width = area.w, bottom = area.y + area.h;
    for (std::ptrdiff_t y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * pitch) + left;
        for (std::ptrdiff_t x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            row[x] = (p & 0xff000000u) | (divide255(r + ((p >> 16) & 0xffu) * keep) << 16) |
                     (divide255(g + ((p >> 8) & 0xffu) * keep) << 8) | divide255(b + (p & 0xffu) * keep);
        }
    }
    return true;
}

}  // namespace desktop
