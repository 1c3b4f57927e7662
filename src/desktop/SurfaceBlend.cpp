#include "desktop/SurfaceBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace desktop {

namespace {

// Eight channels (two pixels) at a time in 16-bit lanes: every sum below
// fits, since colour * a + under * (255 - a) is at most 255 * 255.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

// x / 255, exact for every x up to 255 * 255, in shifts.
std::uint32_t divide255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The canvas's own layout, little-endian: constant shifts let the loops run wide.
bool blendable(const SDL_Surface* surface) {
    return surface && !SDL_MUSTLOCK(surface) && SDL_BYTEORDER == SDL_LIL_ENDIAN &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888);
}

bool blendablePicture(const SDL_Surface* picture) {
    return picture && !SDL_MUSTLOCK(picture) && picture->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// A picture's pixel p (straight alpha), tinted, laid over the pixel at out.
struct Tint {
    std::uint32_t r, g, b, a;
    bool coloured;
    explicit Tint(SDL_Color c) : r(c.r), g(c.g), b(c.b), a(c.a), coloured(c.r != 255 || c.g != 255 || c.b != 255) {}
    void over(std::uint32_t& out, std::uint32_t p) const {
        const std::uint32_t alpha = divide255((p >> 24) * a);
        if (alpha == 0) return;
        std::uint32_t pr = (p >> 16) & 0xffu, pg = (p >> 8) & 0xffu, pb = p & 0xffu;
        if (coloured) {
            pr = divide255(pr * r);
            pg = divide255(pg * g);
            pb = divide255(pb * b);
        }
        const std::uint32_t d = out;
        if (alpha != 255) {
            const std::uint32_t keep = 255 - alpha;
            pr = divide255(pr * alpha + ((d >> 16) & 0xffu) * keep);
            pg = divide255(pg * alpha + ((d >> 8) & 0xffu) * keep);
            pb = divide255(pb * alpha + (d & 0xffu) * keep);
        }
        out = (d & 0xff000000u) | (pr << 16) | (pg << 8) | pb;
    }
};

// A row of picture pixels laid over a row of the surface, two at a time in
// 16-bit lanes, exactly as Tint::over does one.
void blendSpan(std::uint32_t* out, const std::uint32_t* in, int count, const Tint& tint) {
    const auto r = static_cast<std::uint16_t>(tint.r), g = static_cast<std::uint16_t>(tint.g),
               b = static_cast<std::uint16_t>(tint.b), a = static_cast<std::uint16_t>(tint.a);
    const Lanes8 colour = {b, g, r, 255, b, g, r, 255};
    const Lanes8 alphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
    const auto divide = [](Lanes8 x) { return (x + 1 + (x >> 8)) >> 8; };
    // Untinted, most of a picture is either see-through or solid: those pairs are skipped or copied.
    const bool plain = !tint.coloured && a == 255;
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        if (plain) {
            const std::uint32_t both = in[i] & in[i + 1] & 0xff000000u, either = (in[i] | in[i + 1]) & 0xff000000u;
            if (either == 0) continue;
            if (both == 0xff000000u) {
                out[i] = (out[i] & 0xff000000u) | (in[i] & 0x00ffffffu);
                out[i + 1] = (out[i + 1] & 0xff000000u) | (in[i + 1] & 0x00ffffffu);
                continue;
            }
        }
        Bytes8 picture, under;
        std::memcpy(&picture, in + i, sizeof picture);
        std::memcpy(&under, out + i, sizeof under);
        Lanes8 p = __builtin_convertvector(picture, Lanes8);
        const Lanes8 d = __builtin_convertvector(under, Lanes8);
        if (tint.coloured) p = divide(p * colour);
        Lanes8 alpha = __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7);
        if (a != 255) alpha = divide(alpha * a);
        const Lanes8 blended = divide(p * alpha + d * (255 - alpha));
        const Bytes8 result = __builtin_convertvector((blended & ~alphaLanes) | (d & alphaLanes), Bytes8);
        std::memcpy(out + i, &result, sizeof result);
    }
    if (i < count) tint.over(out[i], in[i]);
}

// n pixels of the picture from (u, v) on in steps of (du, dv), all in 16.16
// texels from the texel centres, each between its four nearest texels, two
// pixels at a time in 16-bit lanes (255 * 256 fits); each channel is weighted
// alike: the rasteriser gives see-through texels their neighbours' colour,
// so no dark fringe shows.
void sampleLinearRow(const SDL_Surface* picture, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                     int lastU, int lastV, std::uint32_t* out, int n) {
    const auto* bytes = static_cast<const std::uint8_t*>(picture->pixels);
    // The four texels around one sample, and how far it lies towards the second and the third.
    struct Taps {
        std::uint32_t p00, p10, p01, p11;
        std::uint16_t fu, fv;
    };
    // Along most rows every sample has its four texels inside the picture: no clamping then.
    const std::int64_t uEnd = u + du * (n - 1), vEnd = v + dv * (n - 1);
    const bool inside = std::min(u, uEnd) >= 0 && std::min(v, vEnd) >= 0 && (std::max(u, uEnd) >> 16) < lastU &&
                        (std::max(v, vEnd) >> 16) < lastV;
    const auto taps = [&](std::int64_t su, std::int64_t sv) {
        int u0, v0, u1, v1;
        if (inside) {
            u0 = static_cast<int>(su >> 16);
            v0 = static_cast<int>(sv >> 16);
            u1 = u0 + 1;
            v1 = v0 + 1;
        } else {
            u0 = static_cast<int>(std::clamp<std::int64_t>(su >> 16, 0, lastU));
            v0 = static_cast<int>(std::clamp<std::int64_t>(sv >> 16, 0, lastV));
            u1 = std::min(u0 + 1, lastU);
            v1 = std::min(v0 + 1, lastV);
        }
        const auto* top = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(v0) * picture->pitch);
        const auto* bottom =
            reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(v1) * picture->pitch);
        return Taps{top[u0], top[u1], bottom[u0], bottom[u1],
                    static_cast<std::uint16_t>(su < 0 ? 0 : (su >> 8) & 0xff),
                    static_cast<std::uint16_t>(sv < 0 ? 0 : (sv >> 8) & 0xff)};
    };
    const auto pair = [](std::uint32_t first, std::uint32_t second) {
        const std::uint32_t both[2] = {first, second};
        Bytes8 b;
        std::memcpy(&b, both, sizeof b);
        return __builtin_convertvector(b, Lanes8);
    };
    const auto mix = [](Lanes8 a, Lanes8 b, Lanes8 f) { return (a * (256 - f) + b * f) >> 8; };
    for (int i = 0; i < n; i += 2, u += 2 * du, v += 2 * dv) {
        const Taps a = taps(u, v);
        const Taps b = i + 1 < n ? taps(u + du, v + dv) : a;
        // Where all eight texels are see-through there is nothing to mix.
        if (((a.p00 | a.p10 | a.p01 | a.p11 | b.p00 | b.p10 | b.p01 | b.p11) >> 24) == 0) {
            out[i] = 0;
            if (i + 1 < n) out[i + 1] = 0;
            continue;
        }
        const Lanes8 fu = {a.fu, a.fu, a.fu, a.fu, b.fu, b.fu, b.fu, b.fu};
        const Lanes8 fv = {a.fv, a.fv, a.fv, a.fv, b.fv, b.fv, b.fv, b.fv};
        const Lanes8 top = mix(pair(a.p00, b.p00), pair(a.p10, b.p10), fu);
        const Lanes8 bottom = mix(pair(a.p01, b.p01), pair(a.p11, b.p11), fu);
        const Bytes8 result = __builtin_convertvector(mix(top, bottom, fv), Bytes8);
        std::uint32_t both[2];
        std::memcpy(both, &result, sizeof both);
        out[i] = both[0];
        if (i + 1 < n) out[i + 1] = both[1];
    }
}

// Where the rows and columns of pixels whose centres lie in [lo, hi) of c + k * i start and end.
void narrow(double c, double k, double lo, double hi, double& from, double& to) {
    if (k == 0) {
        if (c < lo || c >= hi) to = from - 1;
        return;
    }
    double a = (lo - c) / k, b = (hi - c) / k;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    if (!blendable(surface)) return false;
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

bool blendPicture(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* picture, const PictureBlit& blit) {
    if (!blendable(surface) || !blendablePicture(picture)) return false;
    const SDL_Rect& from = blit.source;
    if (from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > picture->w ||
        from.y + from.h > picture->h)
        return true;
    SDL_Rect area;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&blit.target, &inside, &area)) return true;
    // Source texels per target pixel in 16.16, sampled at pixel centres.
    const std::int64_t stepX = (static_cast<std::int64_t>(from.w) << 16) / blit.target.w;
    const std::int64_t stepY = (static_cast<std::int64_t>(from.h) << 16) / blit.target.h;
    const auto texel = [](std::int64_t offset, std::int64_t step, int size, bool flip) {
        const int t = std::min(static_cast<int>((offset * step + step / 2) >> 16), size - 1);
        return flip ? size - 1 - t : t;
    };
    const Tint tint(blit.colour);
    const auto* source = static_cast<const std::uint8_t*>(picture->pixels);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // Which source column each target column takes, worked out once.
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(area.w));
    for (int x = 0; x < area.w; ++x)
        columns[static_cast<std::size_t>(x)] = from.x + texel(area.x - blit.target.x + x, stepX, from.w, blit.flipX);
    thread_local std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(area.w));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy = from.y + texel(y - blit.target.y, stepY, from.h, blit.flipY);
        const auto* in = reinterpret_cast<const std::uint32_t*>(source + static_cast<std::ptrdiff_t>(sy) * picture->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) row[static_cast<std::size_t>(x)] = in[columns[static_cast<std::size_t>(x)]];
        blendSpan(out, row.data(), area.w, tint);
    }
    return true;
}

bool blendQuad(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* picture, const PictureQuad& q) {
    if (!blendable(surface) || !blendablePicture(picture)) return false;
    const double det = static_cast<double>(q.acrossX) * q.upY - static_cast<double>(q.acrossY) * q.upX;
    if (std::fabs(det) < 1e-9 || q.s1 <= q.s0 || q.t1 <= q.t0) return true;
    // The parallelogram's bounds, inside the clip and the surface.
    double left = 1e30, right = -1e30, top = 1e30, bottom = -1e30;
    for (const float s : {q.s0, q.s1})
        for (const float t : {q.t0, q.t1}) {
            const double x = q.originX + s * q.acrossX + t * q.upX, y = q.originY + s * q.acrossY + t * q.upY;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    SDL_Rect inside;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&clip, &bounds, &inside)) return true;
    const int x0 = std::max(inside.x, static_cast<int>(std::floor(left)));
    const int x1 = std::min(inside.x + inside.w, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(inside.y, static_cast<int>(std::floor(top)));
    const int y1 = std::min(inside.y + inside.h, static_cast<int>(std::ceil(bottom)));
    // (s, t) of a pixel centre, from its offset to the origin.
    const double sx = q.upY / det, sy = -q.upX / det, tx = -q.acrossY / det, ty = q.acrossX / det;
    // And (u, v) from (s, t), in texels.
    const double uPerS = (q.u1 - q.u0) / (q.s1 - q.s0) * picture->w, vPerT = (q.v1 - q.v0) / (q.t1 - q.t0) * picture->h;
    const double uAtS0 = q.u0 * picture->w, vAtT0 = q.v0 * picture->h;
    const Tint tint(q.colour);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const int lastU = picture->w - 1, lastV = picture->h - 1;
    thread_local std::vector<std::uint32_t> row;
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - q.originY, dx0 = x0 + 0.5 - q.originX;
        const double s0 = sx * dx0 + sy * dy, t0 = tx * dx0 + ty * dy;
        double from = 0, to = x1 - x0 - 1;
        narrow(s0, sx, q.s0, q.s1, from, to);
        narrow(t0, tx, q.t0, q.t1, from, to);
        const int first = static_cast<int>(std::ceil(from - 1e-9)), last = static_cast<int>(std::floor(to + 1e-9));
        if (first > last) continue;
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x0;
        // Texel coordinates step evenly along the row.
        const double u0 = uAtS0 + (s0 + sx * first - q.s0) * uPerS, du = sx * uPerS;
        const double v0 = vAtT0 + (t0 + tx * first - q.t0) * vPerT, dv = tx * vPerT;
        const int n = last - first + 1;
        row.resize(static_cast<std::size_t>(n));
        // In 16.16 fixed point from the texel centres: the texel is the top
        // bits, the next eight the weight of its neighbour (a turned edge
        // stays smooth, as SDL's own linear sampling keeps it).
        constexpr double kOne = 65536;
        std::int64_t u = std::llround((u0 - 0.5) * kOne), v = std::llround((v0 - 0.5) * kOne);
        const std::int64_t stepU = std::llround(du * kOne), stepV = std::llround(dv * kOne);
        sampleLinearRow(picture, u, v, stepU, stepV, lastU, lastV, row.data(), n);
        blendSpan(out + first, row.data(), n, tint);
    }
    return true;
}

}  // namespace desktop
