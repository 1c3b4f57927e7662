#pragma once

namespace engine {

// The pixel size to rasterise something at that is drawn about `pixels`
// large: the next of a ladder of sizes 4.4% apart (16 to a doubling), so that
// an object tweening its scale needs a handful of rasters, not one a frame.
// At least 1, at most kLargestRaster.
int rasterSize(float pixels);

inline constexpr int kLargestRaster = 4096;

}  // namespace engine
