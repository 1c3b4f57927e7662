// The whole pizza order, played by the game binary from the hall with the
// committed replay script: the toppings, the oven, the serving board, the
// bell, the meal at table 5 and the wiped table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/OrderReplay.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(PizzaOrderReplayTest, APizzaFromTableFiveIsBakedServedEatenAndPaid) {
    const engine::testkit::OrderReplay replay = engine::testkit::playOrderReplay("pizza-orders.txt");
    const std::vector<std::string>& lines = replay.lines;

    const std::vector<std::string> steps = {
        "MainScore::0",     "selected food::1", "selected food::2", "selected food::3",
        "selected food::4", "selected food::5", "selected food::6", "i::0",
        "milk hitPizza",    "meat hit",         "milk hitPizza",    "meat hit",
        "level complete",   "MainScore::10",    "TrayClicked",      "Next Char bubble Active",
    };
    EXPECT_EQ(firstMissingStep(lines, steps), "");

    // The targets saw the pizza come twice, and nothing else: the tray
    // slides in along a free way.
    int arrivals = 0;
    for (const std::string& line : lines)
        if (line.starts_with("milk hit")) {
            EXPECT_EQ(line, "milk hitPizza");
            ++arrivals;
        }
    EXPECT_EQ(arrivals, 2);

    // In the kitchen: all six toppings on the pizza, the pizza on the board.
    const std::vector<std::string> kitchen = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(kitchen, "Pizza"), "pos=(-0.24, -0.87, 0.00) scale=(1.00, 1.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(kitchen, "tray"), "pos=(-0.24, -0.96, 0.00)"));
    EXPECT_TRUE(contains(objectLine(kitchen, "Oven/open-door"), "order=49"));
    for (const char* topping : {"Sauce", "Cheese", "Pepperoni", "Mushrooms", "Olives", "Basil"})
        EXPECT_NE(objectLine(kitchen, std::string("Pizza/") + topping), "") << topping;

    // Table 5 is served the pizza; it is eaten and the table wiped.
    const std::vector<std::string> meal = dumpNumber(lines, 1);
    EXPECT_TRUE(contains(objectLine(meal, "Service/Plate"), "active=1 pos=(0.00, -2.00, 0.00)"));
    EXPECT_TRUE(contains(objectLine(meal, "Service/Plate/Pizza"), "active=1"));
    EXPECT_TRUE(contains(objectLine(meal, "Service/Plate/Pizza"), "pic=hall/pizza"));
    EXPECT_TRUE(contains(objectLine(meal, "Scroll View/Viewport/Content"), "pos=(-17.78, 0.00, 0.00)"))
        << "the hall has scrolled to table 5";
    const std::vector<std::string> after = dumpNumber(lines, 2);
    EXPECT_TRUE(contains(objectLine(after, "Service/Plate/Pizza"), "scale=(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(contains(objectLine(after, "Scroll View/Viewport/Content/Slot 5/Dust"), "alpha=0.00"));

    const engine::PrefMap& saved = replay.saved;
    EXPECT_EQ(saved.at("TotalScore"), 30) << "10 for the pizza and 20 for the wiped table";
    for (const char* key : {"CupType", "ShakeType", "MeatType", "LayerType"})
        EXPECT_EQ(saved.count(key), 0u) << "the pizza level chooses nothing: " << key;
}

}  // namespace
