/*
 * Fits a rectangle of a given aspect into an output and converts points between the two, flipping
 * y because their origins lie at opposite ends.
 */
#include "platform/render/GameArea.h"

#include <cmath>

namespace engine {

GameArea GameArea::fit(float outputWidth, float outputHeight, float aspect) {
    GameArea area;
    // The area stays all zero here, which also keeps the divisions below from a zero divisor.
    if (outputWidth <= 0 || outputHeight <= 0 || aspect <= 0) return area;
    // Whole pixels, so that the game's edge does not blur into the bars.
    if (outputWidth / outputHeight > aspect) {
        area.height = outputHeight;
        area.width = std::round(outputHeight * aspect);
    } else {
        area.width = outputWidth;
        area.height = std::round(outputWidth / aspect);
    }
    area.x = std::floor((outputWidth - area.width) / 2);
    // A 1600 x 1000 output at 16:9 gets a height of 900 and y = 50.
    area.y = std::floor((outputHeight - area.height) / 2);
    return area;
}

Vec2 GameArea::toScreenPoint(float outputX, float outputY) const { return {outputX - x, y + height - outputY}; }

Vec2 GameArea::toOutputPoint(Vec2 screen) const { return {x + screen.x, y + height - screen.y}; }

}  // namespace engine
