// The whole tea order, played by the game binary from the hall with the
// committed replay script: two orders cooked, served, eaten and wiped away,
// then one given up with the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/OrderReplay.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(TeaOrderReplayTest, TwoTeasAreServedAndPaidAndAGivenUpOrderServesNothing) {
    const engine::testkit::OrderReplay replay = engine::testkit::playOrderReplay("tea-orders.txt");
    const std::vector<std::string>& lines = replay.lines;

    // Each step of both orders, in the order a child plays them.
    const std::vector<std::string> steps = {
        "MainScore::0",   "other.name::Kettle",      "hit is::teabag", "trig obj ready cup::Cup",
        "TrayClicked",    "Next Char bubble Active", "MainScore::30",  "other.name::Kettle",
        "hit is::teabag", "trig obj ready cup::Cup", "TrayClicked",    "Next Char bubble Active",
        "MainScore::60",
    };
    EXPECT_EQ(firstMissingStep(lines, steps), "");

    // Table 1 was served the tea in the cup chosen for it, and drank it.
    const std::vector<std::string> afterFirst = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(afterFirst, "Service/Plate/Tea"), "pic=hall/cup-front-2"));
    EXPECT_TRUE(contains(objectLine(afterFirst, "Service/Plate/Tea/Cup Back"), "pic=hall/cup-back-2"));
    EXPECT_TRUE(contains(objectLine(afterFirst, "Service/Plate/Tea/Tea"), "scale=(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(afterFirst, "Scroll View/Viewport/Content/Slot 1/Dust"), "alpha=0.00"));

    // Whichever rub is the last (here the hop home after a lift), the sponge goes back to its dish.
    for (int dump : {0, 1}) {
        const std::vector<std::string> objects = dumpNumber(lines, dump);
        const DumpPosition sponge = positionIn(objectLine(objects, "Service/Sponge"));
        const DumpPosition dish = positionIn(objectLine(objects, "Service/Sponge Dish"));
        EXPECT_FLOAT_EQ(sponge.x, dish.x) << "dump " << dump;
        EXPECT_NEAR(sponge.y, dish.y, 0.5f) << "dump " << dump;
    }

    // The second tea table drank from its mug.
    const std::vector<std::string> afterSecond = dumpNumber(lines, 1);
    EXPECT_TRUE(contains(objectLine(afterSecond, "Service/Plate/Mug Tea/Tea"), "scale=(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(afterSecond, "Scroll View/Viewport/Content/Slot 7/Dust"), "alpha=0.00"));

    // Given up: the hall stays where it starts, the tray below the screen.
    const std::vector<std::string> afterBack = dumpNumber(lines, 2);
    EXPECT_TRUE(contains(objectLine(afterBack, "Scroll View/Viewport/Content"), "pos=(0.00, 0.00, 0.00)"));
    EXPECT_TRUE(contains(objectLine(afterBack, "Service/Tray"), "pos=(0.00, -7.02, 0.00)"));
    for (const char* dish : {"Tea", "Mug Tea"}) {
        EXPECT_TRUE(contains(objectLine(afterBack, std::string("Service/Plate/") + dish), "active=0")) << dish;
    }

    const engine::PrefMap& saved = replay.saved;
    EXPECT_EQ(saved.at("TotalScore"), 60) << "10 for each tea and 20 for each wiped table";
    EXPECT_EQ(saved.at("CupType"), 3) << "the choice of the order given up stays";
}

}  // namespace
