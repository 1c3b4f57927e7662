#include "platform/render/PictureShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

ShapePoint at(Vec2 unit) { return {unit, {unit.x, 1 - unit.y}}; }

ShapeRect rectAt(Vec2 min, Vec2 max) { return {min, max, at(min).uv, at(max).uv}; }

// Where a run of 0..1 shows the texture: one span, or two when it wraps.
struct Span {
    float from, to;  // along the rectangle
    float texFrom, texTo;
};

int wrappedSpans(float offset, Span spans[2]) {
    const float start = offset - std::floor(offset);
    if (start <= 0 || start >= 1) {
        spans[0] = {0, 1, 0, 1};
        return 1;
    }
    spans[0] = {0, 1 - start, start, 1};
    spans[1] = {1 - start, 1, 0, start};
    return 2;
}

ShapeRect mirrored(const ShapeRect& r) {
    return {{1 - r.unitMax.x, r.unitMin.y},
            {1 - r.unitMin.x, r.unitMax.y},
            {r.uvAtMax.x, r.uvAtMin.y},
            {r.uvAtMin.x, r.uvAtMax.y}};
}

// The point of the square's edge in the direction of angle, clockwise from straight up.
Vec2 edgePoint(float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

void appendSweep(std::vector<ShapePoint>& out, float amount, bool counterClockwise) {
    const float end = amount * 2 * kPi;
    // Counter-clockwise is the mirror image; the texture follows the points.
    const auto point = [&](Vec2 unit) { return at(counterClockwise ? Vec2{1 - unit.x, unit.y} : unit); };
    const Vec2 centre = {0.5f, 0.5f};
    Vec2 previous = edgePoint(0);
    // The corners lie on the way; the sweep's own end closes it.
    for (int corner = 0; corner <= 4; ++corner) {
        const float angle = corner < 4 ? (2 * static_cast<float>(corner) + 1) * kPi / 4 : end;
        const bool last = corner == 4 || angle >= end;
        const Vec2 next = edgePoint(last ? end : angle);
        out.insert(out.end(), {point(centre), point(previous), point(next)});
        if (last) return;
        previous = next;
    }
}

}  // namespace

void appendWholePicture(PictureShape& out, Vec2 offset, bool flipX) {
    Span columns[2], rows[2];
    const int columnCount = wrappedSpans(offset.x, columns);
    // The offset's y runs upwards, as the rectangle's does; the texture's v runs down.
    const int rowCount = wrappedSpans(offset.y, rows);
    for (int c = 0; c < columnCount; ++c)
        for (int r = 0; r < rowCount; ++r) {
            const ShapeRect piece{{columns[c].from, rows[r].from},
                                  {columns[c].to, rows[r].to},
                                  {columns[c].texFrom, 1 - rows[r].texFrom},
                                  {columns[c].texTo, 1 - rows[r].texTo}};
            out.rects.push_back(flipX ? mirrored(piece) : piece);
        }
}

void appendFilledPart(PictureShape& out, FillMethod method, float amount, bool fromEnd) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal:
            out.rects.push_back(rectAt({fromEnd ? 1 - amount : 0, 0}, {fromEnd ? 1 : amount, 1}));
            return;
        case FillMethod::Vertical:
            out.rects.push_back(rectAt({0, fromEnd ? 1 - amount : 0}, {1, fromEnd ? 1 : amount}));
            return;
        case FillMethod::Radial:
            appendSweep(out.triangles, amount, fromEnd);
            return;
    }
}

void appendAsTriangles(std::vector<ShapePoint>& out, const ShapeRect& r) {
    const ShapePoint a{r.unitMin, r.uvAtMin}, b{{r.unitMax.x, r.unitMin.y}, {r.uvAtMax.x, r.uvAtMin.y}},
        c{r.unitMax, r.uvAtMax}, d{{r.unitMin.x, r.unitMax.y}, {r.uvAtMin.x, r.uvAtMax.y}};
    const ShapePoint m{{(r.unitMin.x + r.unitMax.x) / 2, (r.unitMin.y + r.unitMax.y) / 2},
                       {(r.uvAtMin.x + r.uvAtMax.x) / 2, (r.uvAtMin.y + r.uvAtMax.y) / 2}};
    out.insert(out.end(), {m, a, b, m, b, c, m, c, d, m, d, a});
}

}  // namespace engine
