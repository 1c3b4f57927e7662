#pragma once

#include <SDL.h>

#include <cstdint>

namespace desktop {

// A see-through colour laid over a rectangle of a 32-bit surface, pixel by
// pixel in plain integer steps: many times quicker than the software
// renderer's generic blend, which divides for every channel. False when the
// surface is not one this can blend into (the caller then lets SDL do it).
bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

// An opaque colour written over a rectangle of a surface that blendFill can
// blend into. SDL's own fill streams past the caches, so that what is blended
// over it next is read back from memory.
bool fillSolid(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

// The texels of one row of a picture that are not fully see-through lie in
// [first, end); first == end: none. Given a picture's spans (one per row),
// the blends below do not even look at what lies over see-through texels.
struct TexelSpan {
    std::uint16_t first = 0, end = 0;
};

// Whole pixels that may reach far past any surface (a picture scaled a
// billion times): what of it lies on the surface is worked out in 64 bits.
struct WideRect {
    std::int64_t x = 0, y = 0, w = 0, h = 0;
    WideRect() = default;
    WideRect(std::int64_t x_, std::int64_t y_, std::int64_t w_, std::int64_t h_) : x(x_), y(y_), w(w_), h(h_) {}
    WideRect(const SDL_Rect& r) : x(r.x), y(r.y), w(r.w), h(r.h) {}  // NOLINT: every rectangle is one
};

// What of a wide rectangle lies inside bounds; false when nothing does.
bool intersect(const WideRect& rect, const SDL_Rect& bounds, SDL_Rect& inside);

// The source rectangle of a picture (ARGB8888, straight alpha) stretched over
// target (whole pixels) of a surface that blendFill can blend into, nearest
// pixel, mirrored as asked, tinted by colour and laid over by the picture's
// alpha times colour's; only what lies inside clip changes. False when either
// surface is not one this can work with. SDL's software renderer does the
// same through a temporary surface and a generic loop, several times slower.
struct PictureBlit {
    SDL_Rect source;
    WideRect target;
    bool flipX = false, flipY = false;
    SDL_Color colour{255, 255, 255, 255};
    const TexelSpan* spans = nullptr;
    // Every texel fully covered: untinted and unscaled, its rows are copied.
    bool opaque = false;
};
bool blendPicture(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* picture, const PictureBlit& blit);

// A piece of a picture laid over a parallelogram of the surface, turned any
// way: the part [s0, s1] x [t0, t1] of origin + s * across + t * up (output
// pixels), showing the picture from (u0, v0) to (u1, v1) (0 to 1 across it),
// each pixel between its four nearest texels (so that turned edges stay
// smooth), tinted and blended as blendPicture does; a pixel belongs to it
// when its centre does. SDL's software triangles are several times slower.
struct PictureQuad {
    float originX, originY, acrossX, acrossY, upX, upY;
    float s0, s1, t0, t1;
    float u0, v0, u1, v1;
    SDL_Color colour{255, 255, 255, 255};
    const TexelSpan* spans = nullptr;
};
bool blendQuad(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* picture, const PictureQuad& quad);

}  // namespace desktop
