#pragma once

namespace engine {

// The pixel size to rasterise something at that is drawn about `pixels`
// large: the next of a ladder of sizes 4.4% apart (16 to a doubling), so that
// an object tweening its scale needs a handful of rasters, not one a frame.
// At least 1, at most kLargestRaster.
int rasterSize(float pixels);

inline constexpr int kLargestRaster = 4096;

// What is drawn `pixels` large into an output of outputWidth x outputHeight
// is rasterised at most twice the output's longer side: larger, it shows
// only a part of itself, stretched from that raster.
float shownRasterPixels(float pixels, float outputWidth, float outputHeight);

// The em a label's lines are rasterised at, drawn at em pixels when its
// widest line is widthPerEm ems wide: no larger than the output shows (an em
// at most its height, a line at most twice its longer side), stretched.
float labelRasterEm(float em, float widthPerEm, float outputWidth, float outputHeight);

}  // namespace engine
