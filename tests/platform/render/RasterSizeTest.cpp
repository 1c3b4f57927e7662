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

namespace {

// What is drawn larger than the output is rasterised at most as large as the
// output shows: a picture at twice its longer side, a label's em at its
// height and its widest line at twice its longer side.
TEST(RasterSizeTest, RastersAreBoundedByWhatTheOutputShows) {
    EXPECT_EQ(engine::shownRasterPixels(300, 1280, 720), 300);
    EXPECT_EQ(engine::shownRasterPixels(3e9f, 1280, 720), 2560);
    EXPECT_EQ(engine::shownRasterPixels(3e9f, 720, 1280), 2560);
    const struct {
        float em, widthPerEm, expected;
    } labels[] = {
        {40, 3, 40},          // an ordinary word
        {16000, 0.9f, 720},   // one huge letter: no taller than the output
        {16000, 18, 2560 / 18.0f},  // twenty of them: no wider than twice the output
        {100, 60, 2560 / 60.0f},    // a long line at an ordinary size
    };
    for (const auto& l : labels) EXPECT_FLOAT_EQ(engine::labelRasterEm(l.em, l.widthPerEm, 1280, 720), l.expected);
}

}  // namespace
