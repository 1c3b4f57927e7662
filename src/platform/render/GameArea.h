#pragma once

#include "platform/core/Math.h"

namespace engine {

// The part of a window's output that shows the game: the game's own shape,
// as large as fits, centred, with bars beside it (or above and below).
// Output pixels have their origin at the top left; the game's screen points
// (Input, Camera) have theirs at the bottom left of the area.
struct GameArea {
    float x = 0, y = 0;  // top left, in output pixels
    float width = 0, height = 0;

    static constexpr float kAspect = 16.0f / 9.0f;
    static GameArea fit(float outputWidth, float outputHeight, float aspect = kAspect);

    Vec2 size() const { return {width, height}; }
    // An output pixel as a game screen point; points in the bars fall outside 0..size.
    Vec2 toScreenPoint(float outputX, float outputY) const;
    // A game screen point as an output pixel.
    Vec2 toOutputPoint(Vec2 screen) const;
};

}  // namespace engine
