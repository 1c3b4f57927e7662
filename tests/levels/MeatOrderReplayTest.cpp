// A whole meat order, played by the game binary from the hall with the
// committed replay script: the bubble of table 4, the roast chosen with a
// second card tapped, the stove switch tapped twice, a miss beside the
// plate, the bell, the meal and the wiped table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/OrderReplay.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(MeatOrderReplayTest, TheRoastChosenAtTableFourIsFriedOnceServedEatenAndPaidOnce) {
    const engine::testkit::OrderReplay replay = engine::testkit::playOrderReplay("meat-orders.txt");
    const std::vector<std::string>& lines = replay.lines;
    EXPECT_EQ(firstMissingStep(lines, {"MainScore::0", "SelectedMeat::3", "reset", "Level Complete", "MainScore::10",
                                       "TrayClicked", "Next Char bubble Active"}),
              "");
    for (const char* once : {"SelectedMeat::3", "reset", "Level Complete"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), once), 1) << once;

    // The roast comes to table 4 on the tray, and is eaten there.
    const std::vector<std::string> served = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(served, "Service/Plate/Meat"), "active=1"));
    EXPECT_TRUE(contains(objectLine(served, "Service/Plate/Meat"), "pic=hall/meat-3"));
    const std::vector<std::string> eaten = dumpNumber(lines, 1);
    EXPECT_TRUE(contains(objectLine(eaten, "Service/Plate/Meat"), "scale=(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(eaten, "Scroll View/Viewport/Content/Slot 4/Dust"), "alpha=0.00"));

    EXPECT_EQ(replay.saved.at("TotalScore"), 30) << "10 for the meat and 20 for the wiped table";
    EXPECT_EQ(replay.saved.at("MeatType"), 3);
}

}  // namespace
