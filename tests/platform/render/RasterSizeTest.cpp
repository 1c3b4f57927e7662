#include "platform/render/RasterSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RasterSizeTest, StepsUpALadderOfFewSizes) {
    // Never smaller than drawn, at most a step (4.4%) and a pixel larger.
    int previous = 0, distinct = 0;
    for (float pixels = 1; pixels <= 2048; pixels += 0.25f) {
        const int size = engine::rasterSize(pixels);
        ASSERT_GE(size, pixels);
        ASSERT_LE(size, pixels * 1.0443f + 1) << pixels;
        ASSERT_GE(size, previous);
        if (size != previous) ++distinct;
        previous = size;
    }
    // A tween from 100 to 120 pixels passes through a handful of rasters, not twenty.
    int sizes = 0;
    for (int p = 100, last = 0; p <= 120; ++p)
        if (const int s = engine::rasterSize(static_cast<float>(p)); s != last) ++sizes, last = s;
    EXPECT_LE(sizes, 6);
    EXPECT_LT(distinct, 200);

    // The edges: nothing, too much and not a number.
    EXPECT_EQ(engine::rasterSize(0), 1);
    EXPECT_EQ(engine::rasterSize(-5), 1);
    EXPECT_EQ(engine::rasterSize(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(engine::rasterSize(1e9f), engine::kLargestRaster);
    EXPECT_EQ(engine::rasterSize(std::numeric_limits<float>::infinity()), engine::kLargestRaster);
}

}  // namespace
