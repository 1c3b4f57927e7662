#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

// Where a piece of a picture goes in its rectangle: unit runs 0..1 from the
// left and from the bottom, uv 0..1 across the texture from its top left.
struct ShapePoint {
    Vec2 unit;
    Vec2 uv;
};

// An upright piece: uvAtMin is the texture point at unitMin (its bottom
// left), uvAtMax at unitMax; a mirrored piece has them the other way round.
struct ShapeRect {
    Vec2 unitMin, unitMax;
    Vec2 uvAtMin, uvAtMax;
};

// What a picture shows of itself: upright pieces (which a renderer can copy
// whole when the picture is not turned) and triangles (three points each).
struct PictureShape {
    std::vector<ShapeRect> rects;
    std::vector<ShapePoint> triangles;
    void clear() {
        rects.clear();
        triangles.clear();
    }
};

// The whole rectangle; the picture scrolled by offset (wrapping around, as a
// material offset: 0.25 shows the picture's quarter mark at the left edge)
// and mirrored left to right when flipX.
void appendWholePicture(PictureShape& out, Vec2 offset, bool flipX);

// The visible part of a filled image: horizontal from the left, vertical
// from the bottom, radial clockwise from the top; fromEnd turns each around.
void appendFilledPart(PictureShape& out, FillMethod method, float amount, bool fromEnd);

// A piece as triangles, four around its middle rather than two across a
// diagonal: SDL's software renderer draws a pair that makes an upright
// rectangle as one copy, and loses a quarter turn of the texture on the way.
void appendAsTriangles(std::vector<ShapePoint>& out, const ShapeRect& rect);

}  // namespace engine
