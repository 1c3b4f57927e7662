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

// A texel's channels in 16-bit lanes of one integer (alpha, green, red,
// blue), and back: a lane times a weight of at most 256 stays in its lane.
constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;
std::uint64_t spread(std::uint32_t p) {
    return (static_cast<std::uint64_t>((p >> 8) & 0x00ff00ffu) << 32) | (p & 0x00ff00ffu);
}
std::uint32_t gather(std::uint64_t lanes) {
    return static_cast<std::uint32_t>(lanes & 0x00ff00ffu) | (static_cast<std::uint32_t>(lanes >> 32) & 0x00ff00ffu)
                                                                 << 8;
}
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint32_t f) { return ((a * (256 - f) + b * f) >> 8) & kLanes; }

// n pixels of the picture from (u, v) on in steps of (du, dv), all in 16.16
// texels from the texel centres, each between its four nearest texels, laid
// over out as Tint::over lays one. Each channel is weighted alike: the
// rasteriser gives see-through texels their neighbours' colour, so no dark
// fringe shows. Held is for a row whose samples may reach past the picture's
// edges, which then stand in for what lies beyond.
template <bool Held, bool Plain>
void blendLinearRow(std::uint32_t* out, const SDL_Surface* picture, std::int64_t u, std::int64_t v, std::int64_t du,
                    std::int64_t dv, int lastU, int lastV, int n, const Tint& tint) {
    const auto* bytes = static_cast<const std::uint8_t*>(picture->pixels);
    const std::ptrdiff_t pitch = picture->pitch;
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        int u0 = static_cast<int>(u >> 16), v0 = static_cast<int>(v >> 16), u1 = u0 + 1, v1 = v0 + 1;
        if constexpr (Held) {
            u0 = static_cast<int>(std::clamp<std::int64_t>(u >> 16, 0, lastU));
            v0 = static_cast<int>(std::clamp<std::int64_t>(v >> 16, 0, lastV));
            u1 = std::min(u0 + 1, lastU);
            v1 = std::min(v0 + 1, lastV);
        }
        const auto* top = reinterpret_cast<const std::uint32_t*>(bytes + v0 * pitch);
        const auto* bottom = reinterpret_cast<const std::uint32_t*>(bytes + v1 * pitch);
        const std::uint32_t p00 = top[u0], p10 = top[u1], p01 = bottom[u0], p11 = bottom[u1];
        // Where all four are see-through there is nothing to lay.
        if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
        std::uint32_t p = p00;
        // Inside a patch of one colour, most of a hand-drawn picture, nothing to mix.
        if (((p00 ^ p10) | (p00 ^ p01) | (p00 ^ p11)) != 0) {
            const auto fu = static_cast<std::uint32_t>(u < 0 ? 0 : (u >> 8) & 0xff);
            const auto fv = static_cast<std::uint32_t>(v < 0 ? 0 : (v >> 8) & 0xff);
            p = gather(mix(mix(spread(p00), spread(p10), fu), mix(spread(p01), spread(p11), fu), fv));
        }
        // Untinted and solid, most of a picture is taken as it is.
        if (Plain && (p >> 24) == 255)
            out[i] = (out[i] & 0xff000000u) | (p & 0x00ffffffu);
        else
            tint.over(out[i], p);
    }
}

// The same, picking the loop for what the row and the tint ask.
void blendLinearRow(bool held, std::uint32_t* out, const SDL_Surface* picture, std::int64_t u, std::int64_t v,
                    std::int64_t du, std::int64_t dv, int lastU, int lastV, int n, const Tint& tint) {
    const bool plain = !tint.coloured && tint.a == 255;
    if (held && plain) blendLinearRow<true, true>(out, picture, u, v, du, dv, lastU, lastV, n, tint);
    if (held && !plain) blendLinearRow<true, false>(out, picture, u, v, du, dv, lastU, lastV, n, tint);
    if (!held && plain) blendLinearRow<false, true>(out, picture, u, v, du, dv, lastU, lastV, n, tint);
    if (!held && !plain) blendLinearRow<false, false>(out, picture, u, v, du, dv, lastU, lastV, n, tint);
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

// Of the n samples of a row at (u0, v0) + i * (du, dv) texels, mixed from the
// texels around them, those from skip on, count of them, that may read a
// texel that is not see-through. False when none may.
bool seenAlong(const TexelSpan* spans, const SDL_Surface* picture, double u0, double v0, double du, double dv, int n,
               int& skip, int& count) {
    // Texel centres at half texels: a sample reads floor(u - 0.5) and the
    // next, held to the edges.
    const double vFrom = v0 - 0.5, vTo = vFrom + dv * (n - 1);
    const int lastV = picture->h - 1;
    const int rowFrom = std::clamp(static_cast<int>(std::floor(std::min(vFrom, vTo))), 0, lastV);
    const int rowTo = std::clamp(static_cast<int>(std::floor(std::max(vFrom, vTo))) + 1, 0, lastV);
    int seenFirst = picture->w, seenEnd = 0;
    for (int row = rowFrom; row <= rowTo; ++row) {
        const TexelSpan& span = spans[row];
        if (span.first >= span.end) continue;
        seenFirst = std::min<int>(seenFirst, span.first);
        seenEnd = std::max<int>(seenEnd, span.end);
    }
    if (seenFirst >= seenEnd) return false;
    // A little to spare for the rounding of the fixed-point steps.
    constexpr double kSpare = 0.01, kFar = 1e30;
    const double lo = seenFirst == 0 ? -kFar : seenFirst - 1 - kSpare;
    const double hi = seenEnd == picture->w ? kFar : seenEnd + kSpare;
    double from = 0, to = n - 1;
    narrow(u0 - 0.5, du, lo, hi, from, to);
    skip = static_cast<int>(std::ceil(std::clamp<double>(from, 0, n) - 1e-9));
    const int last = static_cast<int>(std::floor(std::clamp<double>(to, -1, n - 1) + 1e-9));
    count = last - skip + 1;
    return count > 0;
}

// Rows of pixels that a see-through colour is laid over.
struct FillRows {
    std::uint8_t* first;
    std::ptrdiff_t pitch, width, height;
    SDL_Color colour;
};

// In Bytes-sized groups of pixels, each channel in a 16-bit lane of Lanes:
// every sum below fits, since colour * a + under * (255 - a) is at most 255 * 255.
template <class Bytes, class Lanes>
[[gnu::always_inline]] inline void blendFillRows(const FillRows& rows) {
    constexpr std::ptrdiff_t kGroup = sizeof(Bytes) / 4;
    const std::uint32_t a = rows.colour.a, keep = 255 - a;
    // The colour's share of each channel, premultiplied once.
    const std::uint32_t r = rows.colour.r * a, g = rows.colour.g * a, b = rows.colour.b * a;
    // In memory a pixel is blue, green, red, alpha; alpha stays as it is
    // (times 255, divided by 255).
    Lanes add{}, times{};
    for (std::ptrdiff_t k = 0; k < kGroup; ++k) {
        add[4 * k] = static_cast<std::uint16_t>(b);
        add[4 * k + 1] = static_cast<std::uint16_t>(g);
        add[4 * k + 2] = static_cast<std::uint16_t>(r);
        times[4 * k] = times[4 * k + 1] = times[4 * k + 2] = static_cast<std::uint16_t>(keep);
        times[4 * k + 3] = 255;
    }
    // Copied out: the stores below may alias ints, which would keep the loop narrow.
    const std::ptrdiff_t pitch = rows.pitch, width = rows.width;
    for (std::ptrdiff_t y = 0; y < rows.height; ++y) {
        auto* row = rows.first + y * pitch;
        std::ptrdiff_t x = 0;
        for (; x + kGroup <= width; x += kGroup) {
            Bytes under;
            std::memcpy(&under, row + x * 4, sizeof under);
            Lanes sum = __builtin_convertvector(under, Lanes) * times + add;
            sum = (sum + 1 + (sum >> 8)) >> 8;
            const Bytes out = __builtin_convertvector(sum, Bytes);
            std::memcpy(row + x * 4, &out, sizeof out);
        }
        for (; x < width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, sizeof p);
            p = (p & 0xff000000u) | (divide255(r + ((p >> 16) & 0xffu) * keep) << 16) |
                (divide255(g + ((p >> 8) & 0xffu) * keep) << 8) | divide255(b + (p & 0xffu) * keep);
            std::memcpy(row + x * 4, &p, sizeof p);
        }
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TB_WIDE_FILL 1
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Lanes32 = std::uint16_t __attribute__((vector_size(64)));
__attribute__((target("avx2"))) void blendFillWide(const FillRows& rows) { blendFillRows<Bytes32, Lanes32>(rows); }
#endif

}  // namespace

bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    if (!blendable(surface)) return false;
    SDL_Rect area;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    const FillRows rows{static_cast<std::uint8_t*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
                            static_cast<std::ptrdiff_t>(area.x) * 4,
                        surface->pitch, area.w, area.h, color};
#ifdef TB_WIDE_FILL
    // Eight pixels at a time where the processor has the lanes for it.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        blendFillWide(rows);
        return true;
    }
#endif
    blendFillRows<Bytes8, Lanes8>(rows);
    return true;
}

bool fillSolid(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    if (!blendable(surface)) return false;
    SDL_Rect area;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    const std::uint32_t value =
        0xff000000u | static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 | color.b;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + area.x;
        std::fill_n(row, area.w, value);
    }
    return true;
}

bool intersect(const WideRect& rect, const SDL_Rect& bounds, SDL_Rect& inside) {
    const std::int64_t left = std::max<std::int64_t>(rect.x, bounds.x), top = std::max<std::int64_t>(rect.y, bounds.y);
    const std::int64_t right = std::min<std::int64_t>(rect.x + rect.w, std::int64_t{bounds.x} + bounds.w);
    const std::int64_t bottom = std::min<std::int64_t>(rect.y + rect.h, std::int64_t{bounds.y} + bounds.h);
    if (rect.w <= 0 || rect.h <= 0 || right <= left || bottom <= top) return false;
    inside = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
              static_cast<int>(bottom - top)};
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
    if (!SDL_IntersectRect(&clip, &bounds, &inside) || !intersect(blit.target, inside, area)) return true;
    // Source texels per target pixel, sampled at pixel centres: in 16.16 as
    // SDL steps, finer for a target so wide that 16 bits would lose the picture.
    const auto shiftFor = [](std::int64_t size) { return size <= (std::int64_t{1} << 16) ? 16 : 32; };
    const int shiftX = shiftFor(blit.target.w), shiftY = shiftFor(blit.target.h);
    const std::int64_t stepX = (static_cast<std::int64_t>(from.w) << shiftX) / blit.target.w;
    const std::int64_t stepY = (static_cast<std::int64_t>(from.h) << shiftY) / blit.target.h;
    // offset * step stays below size << shift, far inside 64 bits.
    const auto texel = [](std::int64_t offset, std::int64_t step, int shift, int size, bool flip) {
        const int t = static_cast<int>(std::min<std::int64_t>((offset * step + step / 2) >> shift, size - 1));
        return flip ? size - 1 - t : t;
    };
    const Tint tint(blit.colour);
    const auto* source = static_cast<const std::uint8_t*>(picture->pixels);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // Which source column each target column takes, worked out once.
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(area.w));
    for (int x = 0; x < area.w; ++x)
        columns[static_cast<std::size_t>(x)] =
            from.x + texel(area.x - blit.target.x + x, stepX, shiftX, from.w, blit.flipX);
    // Copied as they are, the picture's own rows are blended from.
    const bool straight = stepX == (std::int64_t{1} << shiftX) && !blit.flipX;
    // Nothing under an opaque picture shows: copied, alpha and all, as SDL copies it.
    const bool copied = blit.opaque && !tint.coloured && tint.a == 255;
    thread_local std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(area.w));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy = from.y + texel(y - blit.target.y, stepY, shiftY, from.h, blit.flipY);
        int left = 0, right = area.w;
        if (blit.spans) {
            const TexelSpan span = blit.spans[sy];
            // Columns run up the picture, or down it mirrored.
            const auto seen = [&](int first, int end) {
                const auto begin = columns.begin(), stop = columns.begin() + area.w;
                if (!blit.flipX)
                    return std::pair{std::lower_bound(begin, stop, first) - begin,
                                     std::lower_bound(begin, stop, end) - begin};
                const auto after = [](int column, int bound) { return column >= bound; };
                return std::pair{std::lower_bound(begin, stop, end, after) - begin,
                                 std::lower_bound(begin, stop, first, after) - begin};
            };
            const auto [l, r] = seen(span.first, span.end);
            left = static_cast<int>(l);
            right = static_cast<int>(r);
            if (left >= right) continue;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(source + static_cast<std::ptrdiff_t>(sy) * picture->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + area.x;
        if (straight) {
            const std::uint32_t* at = in + columns[static_cast<std::size_t>(left)];
            if (copied)
                std::memcpy(out + left, at, static_cast<std::size_t>(right - left) * sizeof *out);
            else
                blendSpan(out + left, at, right - left, tint);
            continue;
        }
        for (int x = left; x < right; ++x) row[static_cast<std::size_t>(x)] = in[columns[static_cast<std::size_t>(x)]];
        blendSpan(out + left, row.data() + left, right - left, tint);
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
    // Held to the clip in floating point: a huge picture's corners lie far outside any int.
    const auto within = [](double v, int lo, int hi) { return static_cast<int>(std::clamp<double>(v, lo, hi)); };
    const int x0 = within(std::floor(left), inside.x, inside.x + inside.w);
    const int x1 = within(std::ceil(right), inside.x, inside.x + inside.w);
    const int y0 = within(std::floor(top), inside.y, inside.y + inside.h);
    const int y1 = within(std::ceil(bottom), inside.y, inside.y + inside.h);
    // (s, t) of a pixel centre, from its offset to the origin.
    const double sx = q.upY / det, sy = -q.upX / det, tx = -q.acrossY / det, ty = q.acrossX / det;
    // And (u, v) from (s, t), in texels.
    const double uPerS = (q.u1 - q.u0) / (q.s1 - q.s0) * picture->w, vPerT = (q.v1 - q.v0) / (q.t1 - q.t0) * picture->h;
    const double uAtS0 = q.u0 * picture->w, vAtT0 = q.v0 * picture->h;
    const Tint tint(q.colour);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const int lastU = picture->w - 1, lastV = picture->h - 1;
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - q.originY, dx0 = x0 + 0.5 - q.originX;
        const double s0 = sx * dx0 + sy * dy, t0 = tx * dx0 + ty * dy;
        double from = 0, to = x1 - x0 - 1;
        narrow(s0, sx, q.s0, q.s1, from, to);
        narrow(t0, tx, q.t0, q.t1, from, to);
        // Narrowed bounds may lie far outside the row: held to it before they become ints.
        const double width = x1 - x0;
        const int first = static_cast<int>(std::ceil(std::min(from, width) - 1e-9));
        const int last = static_cast<int>(std::floor(std::max(to, -1.0) + 1e-9));
        if (first > last) continue;
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x0;
        // Texel coordinates step evenly along the row.
        const double u0 = uAtS0 + (s0 + sx * first - q.s0) * uPerS, du = sx * uPerS;
        const double v0 = vAtT0 + (t0 + tx * first - q.t0) * vPerT, dv = tx * vPerT;
        int skip = 0, n = last - first + 1;
        if (q.spans && !seenAlong(q.spans, picture, u0, v0, du, dv, n, skip, n)) continue;
        // In 16.16 fixed point from the texel centres: the texel is the top
        // bits, the next eight the weight of its neighbour (a turned edge
        // stays smooth, as SDL's own linear sampling keeps it).
        constexpr double kOne = 65536;
        const std::int64_t stepU = std::llround(du * kOne), stepV = std::llround(dv * kOne);
        const std::int64_t u = std::llround((u0 - 0.5) * kOne) + stepU * skip;
        const std::int64_t v = std::llround((v0 - 0.5) * kOne) + stepV * skip;
        // Along most rows every sample has its four texels inside the picture.
        const std::int64_t uEnd = u + stepU * (n - 1), vEnd = v + stepV * (n - 1);
        const bool held = std::min(u, uEnd) < 0 || std::min(v, vEnd) < 0 || (std::max(u, uEnd) >> 16) >= lastU ||
                          (std::max(v, vEnd) >> 16) >= lastV;
        blendLinearRow(held, out + first + skip, picture, u, v, stepU, stepV, lastU, lastV, n, tint);
    }
    return true;
}

}  // namespace desktop
