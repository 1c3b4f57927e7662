/*
 * Picks the pixel sizes that pictures and labels are rasterised at, rounding up to a coarse ladder
 * or capping by the output's size.
 */
#include "platform/render/RasterSize.h"

#include <algorithm>
#include <cmath>

namespace engine {

int rasterSize(float pixels) {
    if (!(pixels > 1)) return 1;  // also NaN
    if (pixels >= kLargestRaster) return kLargestRaster;
    // For 100 pixels, log2 times 16 is about 106.3, so step 107 gives 103.07 and the size 104.
    constexpr double kSteps = 16;
    // The small give keeps a size already on the ladder where it is.
    const double step = std::ceil(std::log2(static_cast<double>(pixels)) * kSteps - 1e-6);
    const double size = std::ceil(std::exp2(step / kSteps) - 1e-6);
    return size >= kLargestRaster ? kLargestRaster : static_cast<int>(size);
}

float shownRasterPixels(float pixels, float outputWidth, float outputHeight) {
    return std::min(pixels, 2 * std::max(outputWidth, outputHeight));
}

float labelRasterEm(float em, float widthPerEm, float outputWidth, float outputHeight) {
    const float longest = 2 * std::max(outputWidth, outputHeight);
    const float shown = std::min(em, outputHeight);
    // In an 800 by 600 output, em 100 with widthPerEm 50 gives 1600 / 50 = 32.
    return widthPerEm * shown > longest ? longest / widthPerEm : shown;
}

}  // namespace engine
