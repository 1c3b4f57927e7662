// A whole pasta order, played by the game binary from the hall with the
// committed replay script: cooked with the fourth sauce, served, eaten and
// the table wiped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/OrderReplay.h"
#include "support/ReplayLog.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(PastaOrderReplayTest, ThePastaOfSlotSixIsCookedServedWithItsSauceAndPaid) {
    const engine::testkit::OrderReplay replay = engine::testkit::playOrderReplay("pasta-orders.txt");
    const std::vector<std::string>& lines = replay.lines;

    // The jug on the pan, the boiling, the pasta on the plate, then the hall.
    const std::vector<std::string> steps = {
        "MainScore::0", "pan hit", "reset", "pan hit", "MainScore::10", "TrayClicked", "Next Char bubble Active"};
    EXPECT_EQ(firstMissingStep(lines, steps), "");

    // In the kitchen: the fourth bottle pours, upside down, the fourth sauce.
    const std::vector<std::string> pouring = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(pouring, "Bottle"), "rotz=180.00 alpha=1.00 order=17 pic=pasta/bottle-4"));
    EXPECT_TRUE(contains(objectLine(pouring, "plate-big/pasta/Sauce"), "pic=hall/pasta-sauce-4"));

    // In the hall, table 6 is served the pasta with that sauce.
    const std::vector<std::string> served = dumpNumber(lines, 1);
    EXPECT_TRUE(contains(objectLine(served, "Service/Plate/Pasta"), "active=1"));
    EXPECT_TRUE(contains(objectLine(served, "Service/Plate/Pasta/Sauce"), "pic=hall/pasta-sauce-4"));

    // Eaten, and the table wiped clean.
    const std::vector<std::string> wiped = dumpNumber(lines, 2);
    EXPECT_TRUE(contains(objectLine(wiped, "Service/Plate/Pasta"), "scale=(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(wiped, "Scroll View/Viewport/Content/Slot 6/Dust"), "alpha=0.00"));

    const engine::PrefMap& saved = replay.saved;
    EXPECT_EQ(saved.at("TotalScore"), 30) << "10 for the pasta and 20 for the wiped table";
    EXPECT_EQ(saved.at("LayerType"), 4);
}

}  // namespace
