/*
 * Turns local and world geometry into output pixels, with toOutput as the one path every point
 * takes. The place functions send three corners through it and return one corner plus two edge
 * vectors, so rotation and uneven scale survive. Label sizing and placement build on place,
 * measuring the object's scale by mapping a unit square. set must run first, since the camera
 * pointer starts null and is followed unchecked.
 */
#include "platform/render/OutputView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Object.h"

namespace engine {

float lengthOf(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Keeps the camera's address, not a copy, so the camera must outlive every later mapping call.
void OutputView::set(const Camera& camera, Vec2 screen, const GameArea& area) {
    m_camera = &camera;
    m_screen = screen;
    m_area = area;
}

Vec2 OutputView::toOutput(Vec3 world) const {
    // An 800-wide screen shown in a 400-wide area gives sx = 0.5, so screen x 600 becomes 300
    // before the area's own mapping. A zero-sized screen falls back to 1 rather than dividing by
    // zero.
    const Vec3 screen = m_camera->worldToScreenPoint(world);
    // The camera maps onto the engine's screen; the area may differ from it.
    const float sx = m_screen.x > 0 ? m_area.width / m_screen.x : 1;
    const float sy = m_screen.y > 0 ? m_area.height / m_screen.y : 1;
    return m_area.toOutputPoint({screen.x * sx, screen.y * sy});
}

Placement OutputView::place(const Object& object, Vec2 localMin, Vec2 localSize) const {
    const Vec2 origin = toOutput(object.transformPoint({localMin.x, localMin.y, 0}));
    const Vec2 right = toOutput(object.transformPoint({localMin.x + localSize.x, localMin.y, 0}));
    const Vec2 top = toOutput(object.transformPoint({localMin.x, localMin.y + localSize.y, 0}));
    return {origin, {right.x - origin.x, right.y - origin.y}, {top.x - origin.x, top.y - origin.y}};
}

Placement OutputView::placeCentred(const Object& object, Vec2 size) const {
    return place(object, {-size.x / 2, -size.y / 2}, size);
}

Placement OutputView::placeTurned(Vec3 centre, Vec2 size, float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    const auto at = [&](float x, float y) {
        return toOutput({centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z});
    };
    const Vec2 origin = at(-size.x / 2, -size.y / 2);
    const Vec2 right = at(size.x / 2, -size.y / 2);
    const Vec2 top = at(-size.x / 2, size.y / 2);
    return {origin, {right.x - origin.x, right.y - origin.y}, {top.x - origin.x, top.y - origin.y}};
}

OutputBox OutputView::clipBox(const std::optional<WorldRect>& clip) const {
    OutputBox box{m_area.x, m_area.y, m_area.x + m_area.width, m_area.y + m_area.height};
    if (clip) {
        // The mapping may swap which corner has the smaller coordinate, hence the min and max
        // below. A clip wholly outside the area yields an inverted box: area 0 to 100 with clip
        // 150 to 200 gives left 150, right 100.
        const Vec2 a = toOutput({clip->min.x, clip->min.y, 0}), b = toOutput({clip->max.x, clip->max.y, 0});
        box.left = std::max(box.left, std::min(a.x, b.x));
        box.right = std::min(box.right, std::max(a.x, b.x));
        box.top = std::max(box.top, std::min(a.y, b.y));
        box.bottom = std::min(box.bottom, std::max(a.y, b.y));
    }
    return box;
}

float OutputView::labelEm(const TextLabel& label) const {
    const Placement unit = place(label.object(), {0, 0}, {1, 1});
    return label.size * lengthOf(unit.up);
}

Vec2 OutputView::labelBox(const TextLabel& label) const {
    // Pixels per local unit, taken along the label's up direction and used for both box axes.
    const float perUnit = label.size > 0 ? labelEm(label) / label.size : 0;
    return {label.box.x * perUnit, label.box.y * perUnit};
}

Placement OutputView::placeLabel(const TextLabel& label, const FittedText& fit, std::size_t line, int pixels, int width,
                                 int height) const {
    // Local units per raster pixel: size 2, scale 0.5 and pixels 50 give 0.02, so a 100-pixel line
    // is 2 units wide.
    const float perPixel = label.size * fit.scale / static_cast<float>(pixels);
    const Vec2 size = {static_cast<float>(width) * perPixel, static_cast<float>(height) * perPixel};
    const float left = label.anchor == TextAnchor::Left ? 0 : label.anchor == TextAnchor::Right ? -size.x : -size.x / 2;
    // Line steps as measured, in world units at the fit's size.
    const std::size_t lines = std::max<std::size_t>(1, fit.lines.size());
    const float step = fit.pixels > 0 ? fit.height / static_cast<float>(lines) * label.size * fit.scale /
                                            static_cast<float>(fit.pixels)
                                      : 0;
    const float middle = (static_cast<float>(lines - 1) / 2 - static_cast<float>(line)) * step;
    return place(label.object(), {left, middle - size.y / 2}, size);
}

}  // namespace engine
