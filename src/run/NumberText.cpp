/*
 * Formats numbers, points and durations as short text for logs and dumps.
 */
#include "run/NumberText.h"

#include <cmath>
#include <cstdio>

namespace headless {

std::string fixed2(double value) {
    // -0.004 would otherwise print as "-0.00", while -0.006 still gives "-0.01".
    if (std::fabs(value) < 0.005) value = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string pointText(engine::Vec2 point) { return "(" + fixed2(point.x) + ", " + fixed2(point.y) + ")"; }

std::string pointText(engine::Vec3 point) {
    return "(" + fixed2(point.x) + ", " + fixed2(point.y) + ", " + fixed2(point.z) + ")";
}

std::string secondsText(double seconds) {
    char buffer[48];
    // %g keeps six significant digits and drops trailing zeros, so 0.50 gives "0.5".
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

}  // namespace headless
