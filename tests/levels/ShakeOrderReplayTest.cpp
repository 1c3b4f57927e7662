// Whole shake orders, played by the game binary from the hall with the
// committed replay script: the shake of table 2 with fruit 3 and the shake of
// the second shake table (slot 8) with fruit 5, each cooked, served, drunk
// and wiped away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/OrderReplay.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(ShakeOrderReplayTest, TwoShakesAreCookedServedDrunkAndPaid) {
    const engine::testkit::OrderReplay replay = engine::testkit::playOrderReplay("shake-orders.txt");
    const std::vector<std::string>& lines = replay.lines;

    // Each step of both orders, in the order a child plays them.
    const std::vector<std::string> steps = {
        "MainScore::0",
        "milk hitMilk",
        "animNo::Mix 3",
        "reset",
        "jug hit",
        "animNo::hall/shake-3",
        "GlassShakNo::Shake Pour 3",
        "MainScore::10",
        "TrayClicked",
        "Next Char bubble Active",
        "MainScore::30",
        "milk hitMilk",
        "animNo::Mix 5",
        "reset",
        "jug hit",
        "animNo::hall/shake-5",
        "GlassShakNo::Shake Pour 5",
        "MainScore::40",
        "TrayClicked",
        "Next Char bubble Active",
    };
    EXPECT_EQ(firstMissingStep(lines, steps), "");

    // Table 2 was served the shake of the fruit chosen for it, drank it, and
    // its table was wiped.
    const std::vector<std::string> afterFirst = dumpNumber(lines, 0);
    const std::string firstShake = objectLine(afterFirst, "Service/Plate/Shake/Shake");
    EXPECT_TRUE(contains(firstShake, "pic=hall/shake-3")) << firstShake;
    EXPECT_TRUE(contains(firstShake, "scale=(0.00, 0.00, 1.00)")) << firstShake;
    EXPECT_TRUE(contains(objectLine(afterFirst, "Scroll View/Viewport/Content/Slot 2/Dust"), "alpha=0.00"));

    // The second shake table drank from its jar.
    const std::vector<std::string> afterSecond = dumpNumber(lines, 1);
    const std::string jarShake = objectLine(afterSecond, "Service/Plate/Jar Shake/Shake");
    EXPECT_TRUE(contains(jarShake, "pic=hall/jar-shake")) << jarShake;
    EXPECT_TRUE(contains(jarShake, "scale=(0.00, 0.00, 1.00)")) << jarShake;
    EXPECT_TRUE(contains(objectLine(afterSecond, "Scroll View/Viewport/Content/Slot 8/Dust"), "alpha=0.00"));

    EXPECT_EQ(replay.saved.at("TotalScore"), 60) << "10 for each shake and 20 for each wiped table";
    EXPECT_EQ(replay.saved.at("ShakeType"), 5) << "the fruit of the last order";
}

}  // namespace
