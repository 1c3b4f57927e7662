#pragma once

#include <string>
#include <string_view>

namespace engine {

// What rasterising an SVG document would cost, estimated from its text
// alone before the rasteriser sees it: a 167-byte picture with a dash
// pattern of 0.0001 along a long line asks for billions of dashes and
// freezes drawing for minutes. The estimate errs on the high side.
struct SvgCost {
    // Line pieces of the outlines: path and shape numbers, curves and arcs at
    // their finest flattening.
    double segments = 0;
    // Dashes along every outline, with the shortest dash pattern of the file.
    double dashes = 0;
};

SvgCost estimateSvgCost(std::string_view svg);

inline constexpr double kMostSvgSegments = 2e6;
inline constexpr double kMostSvgDashes = 1e5;

// Empty when the document may be drawn, else why not ("would draw about 1e+09
// dashes, more than 100000").
std::string svgCostProblem(std::string_view svg);

}  // namespace engine
