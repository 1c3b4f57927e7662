#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/GameArea.h"
#include "platform/render/TextFit.h"

namespace engine {

class Camera;
class Object;
class TextLabel;

// Where a rectangle lands in output pixels: its unit point (u, v), from the
// left and from the bottom, goes to origin + u * across + v * up.
struct Placement {
    Vec2 origin, across, up;
};

// An upright box in output pixels.
struct OutputBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// How a frame maps the world onto a backend's output: through the main
// camera onto the engine's screen, then into the game area, which may be
// another size (a screenshot's, a page's pixels).
class OutputView {
public:
    void set(const Camera& camera, Vec2 screen, const GameArea& area);

    Vec2 toOutput(Vec3 world) const;
    Placement place(const Object& object, Vec2 localMin, Vec2 localSize) const;
    Placement placeCentred(const Object& object, Vec2 size) const;
    Placement placeTurned(Vec3 centre, Vec2 size, float radians) const;
    // The game area, cut to clip when there is one.
    OutputBox clipBox(const std::optional<WorldRect>& clip) const;

    // A text label's lines: the font's em in output pixels, scale included;
    // the label's box in output pixels; and where line `line` of fit,
    // rasterised at pixels, width x height pixels, lands with the label's
    // anchor (the lines stacked around the label's position).
    float labelEm(const TextLabel& label) const;
    Vec2 labelBox(const TextLabel& label) const;
    Placement placeLabel(const TextLabel& label, const FittedText& fit, std::size_t line, int pixels, int width,
                         int height) const;

private:
    const Camera* m_camera = nullptr;
    Vec2 m_screen;
    GameArea m_area;
};

float lengthOf(Vec2 v);

}  // namespace engine
