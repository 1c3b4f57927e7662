// A whole burger order, played by the game binary from the hall with the
// committed replay script: the bubble of table 3, the burger built with a
// child's stray and double taps, a sauce, the bell, the meal and the wiped
// table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/OrderReplay.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(BurgerOrderReplayTest, ABurgerFromTableThreeIsBuiltServedEatenAndPaidOnce) {
    const engine::testkit::OrderReplay replay = engine::testkit::playOrderReplay("burger-orders.txt");
    const std::vector<std::string>& lines = replay.lines;
    EXPECT_EQ(firstMissingStep(
                  lines, {"MainScore::0", "SceneComplete", "MainScore::10", "TrayClicked", "Next Char bubble Active"}),
              "");
    int rings = 0;
    for (const std::string& line : lines) rings += line == "SceneComplete" ? 1 : 0;
    EXPECT_EQ(rings, 1) << "the second bottle tap brings no second bell";

    // The burger comes to table 3 on the tray, and is eaten there.
    const std::vector<std::string> served = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(served, "Service/Plate/Burger"), "active=1"));
    EXPECT_TRUE(contains(objectLine(served, "Service/Plate/Burger"), "pic=hall/burger"));
    const std::vector<std::string> eaten = dumpNumber(lines, 1);
    EXPECT_TRUE(contains(objectLine(eaten, "Service/Plate/Burger"), "scale=(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(eaten, "Scroll View/Viewport/Content/Slot 3/Dust"), "alpha=0.00"));

    const engine::PrefMap& saved = replay.saved;
    EXPECT_EQ(saved.at("TotalScore"), 30) << "10 for the burger and 20 for the wiped table";
    for (const char* key : {"CupType", "ShakeType", "MeatType", "LayerType"})
        EXPECT_EQ(saved.count(key), 0u) << key << ": the burger keeps no choice";
}

}  // namespace
