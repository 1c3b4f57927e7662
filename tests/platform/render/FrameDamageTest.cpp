/*
 * Drives FrameDamage through whole frames and checks which parts of the output it asks to have
 * redrawn. frame() hands over a list of coloured boxes between begin() and finish(); the tests
 * then read regions() and drawn(), which describe that frame compared with the one before. Fixed
 * scenes pin down single kinds of change. A long random run keeps one pixel buffer across frames,
 * repaints only the damaged parts and compares it with a full repaint.
 */
#include "platform/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::FrameDamage;
using engine::OutputBox;

// A drawn thing of the tests: an opaque box of one colour.
struct Box {
    int key;
    float left, top, right, bottom;
    float colour;
};

constexpr int kWidth = 64, kHeight = 48;
// The keys are the addresses of these.
std::array<char, 64> g_keys;

// The key's address says which box this is from frame to frame, while the five floats stand for
// what it draws, so a new colour changes the commands but not the bounds. Keys index g_keys
// unchecked and must stay below 64.
void frame(FrameDamage& damage, const std::vector<Box>& boxes, float width = kWidth, float height = kHeight) {
    damage.begin(width, height);
    for (const Box& b : boxes) {
        const float commands[] = {b.left, b.top, b.right, b.bottom, b.colour};
        damage.add(&g_keys[static_cast<std::size_t>(b.key)], commands, {b.left, b.top, b.right, b.bottom});
    }
    damage.finish();
}

// Boxes are half-open: a point on the left or top edge is inside, one on the right or bottom edge
// is not, so two boxes sharing an edge never both claim a point.
bool covers(const std::vector<OutputBox>& regions, float x, float y) {
    return std::any_of(regions.begin(), regions.end(),
                       [&](const OutputBox& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

const std::vector<Box> kScene = {
    {0, 0, 0, kWidth, kHeight, 1},  // the background
    {1, 4, 4, 12, 12, 2},
    {2, 40, 30, 50, 40, 3},
};

TEST(FrameDamageTest, TheFirstFrameAndANewSizeAreDrawnWholeAnUnchangedFrameNotAtAll) {
    FrameDamage damage;
    frame(damage, kScene);
    ASSERT_EQ(damage.regions().size(), 1u);
    EXPECT_EQ(damage.regions()[0].right, kWidth);
    EXPECT_EQ(damage.regions()[0].bottom, kHeight);
    for (std::size_t i = 0; i < damage.count(); ++i) EXPECT_TRUE(damage.drawn(i));

    frame(damage, kScene);
    EXPECT_TRUE(damage.regions().empty());
    for (std::size_t i = 0; i < damage.count(); ++i) EXPECT_FALSE(damage.drawn(i));

    // The background is still 64 wide, so a right edge of 80 shows that the region follows the
    // output's size and not what is drawn in it.
    frame(damage, kScene, 80, 45);
    ASSERT_EQ(damage.regions().size(), 1u);
    EXPECT_EQ(damage.regions()[0].right, 80);

    frame(damage, kScene, 80, 45);
    // Asked for between two equal frames, since the next frame would otherwise have no regions.
    damage.damageAll();
    frame(damage, kScene, 80, 45);
    EXPECT_EQ(damage.regions().size(), 1u) << "asked to redraw whole";
}

TEST(FrameDamageTest, WhatMovesChangesComesGoesOrChangesPlaceInTheOrderIsDamagedWhereItWasAndIs) {
    struct Case {
        const char* what;
        std::vector<Box> next;
        std::vector<std::array<float, 2>> damaged, untouched;
    };
    // In "moved" the box goes from 4..12 to 14..22 across: (5, 5) lies only in the old place and
    // (20, 10) only in the new, so both must be damaged, while (45, 35) lies in the box that
    // stayed.
    const Case cases[] = {
        {"moved", {kScene[0], {1, 14, 4, 22, 12, 2}, kScene[2]}, {{5, 5}, {20, 10}}, {{45, 35}, {30, 30}}},
        {"recoloured", {kScene[0], {1, 4, 4, 12, 12, 5}, kScene[2]}, {{5, 5}}, {{45, 35}, {20, 20}}},
        {"gone", {kScene[0], kScene[2]}, {{5, 5}}, {{45, 35}}},
        {"new", {kScene[0], kScene[1], kScene[2], {3, 20, 20, 24, 24, 4}}, {{21, 21}}, {{5, 5}, {45, 35}}},
        {"before the other now", {kScene[0], kScene[2], kScene[1]}, {{5, 5}}, {{30, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        // The first frame is damaged whole, so only the second one's regions tell anything about
        // the change.
        frame(damage, kScene);
        frame(damage, c.next);
        for (const auto& p : c.damaged) EXPECT_TRUE(covers(damage.regions(), p[0], p[1])) << p[0] << "," << p[1];
        for (const auto& p : c.untouched) EXPECT_FALSE(covers(damage.regions(), p[0], p[1])) << p[0] << "," << p[1];
        EXPECT_TRUE(damage.drawn(0)) << "the background under the damage is drawn again";
        for (const OutputBox& r : damage.regions()) {
            EXPECT_EQ(r.left, static_cast<float>(static_cast<int>(r.left))) << "whole pixels";
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, kWidth);
        }
    }
}

// Painting only what the damage asks for, clipped to it, onto what the last
// frame left must give the pixels of painting everything: boxes move, change
// colour, come, go and change places at random, many frames on.
TEST(FrameDamageTest, PaintingWhatIsDamagedGivesTheFullRedrawsPixels) {
    using Pixels = std::vector<float>;
    // With null damage everything is painted. Otherwise drawn(i) goes by the order of adding, so
    // boxes must be the same list that frame() was just given. Pixels are tested at their centres,
    // half a pixel in, which keeps them off the edges of whole-pixel regions.
    const auto paint = [](Pixels& pixels, const std::vector<Box>& boxes, const FrameDamage* damage) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (damage && !damage->drawn(i)) continue;
            const Box& b = boxes[i];
            for (int y = std::max(0, static_cast<int>(b.top)); y < std::min<int>(kHeight, static_cast<int>(b.bottom)); ++y)
                for (int x = std::max(0, static_cast<int>(b.left)); x < std::min<int>(kWidth, static_cast<int>(b.right));
                     ++x)
                    if (!damage || covers(damage->regions(), static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                        pixels[static_cast<std::size_t>(y * kWidth + x)] = b.colour;
        }
    };
    // A fixed seed and a plain remainder repeat the same run with any standard library; the
    // standard's distributions may differ between them.
    std::mt19937 random(7);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    std::vector<Box> boxes = {{0, 0, 0, kWidth, kHeight, 1}};
    int nextKey = 1;
    FrameDamage damage;
    Pixels kept(kWidth * kHeight, 0);
    std::size_t fewest = 1000, most = 0;
    for (int f = 0; f < 400; ++f) {
        const int changes = below(4);
        for (int c = 0; c < changes; ++c) {
            const int what = below(5);
            // Keys are never used twice. Once all 64 are taken, a 0 falls through to the last
            // branch below and swaps two boxes instead.
            if (what == 0 && nextKey < static_cast<int>(g_keys.size())) {
                const float x = static_cast<float>(below(kWidth)), y = static_cast<float>(below(kHeight));
                boxes.push_back({nextKey++, x, y, x + 1 + static_cast<float>(below(20)), y + 1 + static_cast<float>(below(14)),
                                 static_cast<float>(2 + below(9))});
            } else if (boxes.size() > 1) {
                // Index 0, the background, is never picked. The size check above also keeps
                // below() from dividing by zero.
                const auto i = static_cast<std::size_t>(1 + below(static_cast<int>(boxes.size()) - 1));
                Box& b = boxes[i];
                if (what == 1) {
                    const float dx = static_cast<float>(below(7) - 3), dy = static_cast<float>(below(5) - 2);
                    b.left += dx, b.right += dx, b.top += dy, b.bottom += dy;
                } else if (what == 2) {
                    b.colour = static_cast<float>(2 + below(9));
                } else if (what == 3) {
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    std::swap(boxes[i], boxes[static_cast<std::size_t>(1 + below(static_cast<int>(boxes.size()) - 1))]);
                }
            }
        }
        frame(damage, boxes);
        // Must follow frame(), whose regions it reads. The buffer is carried over from frame to
        // frame, so a spot missed once stays wrong and shows up in the comparison.
        paint(kept, boxes, &damage);
        Pixels whole(kWidth * kHeight, 0);
        paint(whole, boxes, nullptr);
        ASSERT_EQ(kept, whole) << "frame " << f;
        EXPECT_LE(damage.regions().size(), FrameDamage::kMostRegions);
        if (f > 0) fewest = std::min(fewest, damage.regions().size());
        most = std::max(most, damage.regions().size());
    }
    EXPECT_EQ(fewest, 0u) << "a frame without changes draws nothing";
    EXPECT_GT(most, 1u) << "changes far apart are drawn as boxes of their own";
}

}  // namespace
