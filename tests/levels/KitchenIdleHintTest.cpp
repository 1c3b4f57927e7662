// Each step of each shipped kitchen shows its thing when the child waits:
// the game binary plays every kitchen with a long pause before each step,
// and in that pause the idle hint names what the step uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace {

using namespace engine::testkit::replaylog;

// Quiet enough for a hint before each step; the hint comes after 4 s.
constexpr double kPauseSeconds = 5;

struct Step {
    // When the step could be taken at the earliest, without pauses, and what the finger does.
    double seconds;
    const char* action;
    // Part of the hint's list that shows the thing the step uses.
    const char* hinted;
};

struct Kitchen {
    const char* scene;
    std::vector<Step> steps;
};

TEST(KitchenIdleHintTest, BeforeEveryStepOfEveryKitchenTheThingItUsesWiggles) {
    const Kitchen kitchens[] = {
        {"Food1",
         {{5.0, "tap Food1.Grid/1", "Grid/Cup 1"},
          {10.5, "tap btnon", "btnon"},
          {14.0, "drag Kettle to Food1.ObjCupParent over 0.6", "Kettle"},
          {23.5, "drag \"Tea Bag\" to Food1.ObjCupParent over 0.6", "Tea Bag"},
          {25.5, "drag Food1.ObjCupParent to \"Tray Spot\" over 0.8", "Cup"},
          {29.0, "tap BellParent", "BellParent"}}},
        {"Food2",
         {{3.0, "drag Milk to Food2.ObjJug over 0.6", "Milk"},
          {13.5, "tap Food2.Grid/2", "Grid/Fruit 2"},
          {18.0, "tap btnoff", "btnoff"},
          {24.5, "drag Food2.ObjJug to Food2.ObjGlassParent over 0.6", "Jug"},
          {34.5, "tap BellParent", "BellParent"}}},
        {"Food3",
         {{2.5, "tap \"Food Buttons/Bun Button\"", "Food Buttons/Bun Button"},
          {3.5, "tap \"Food Buttons/Patty Button\"", "Food Buttons/Patty Button"},
          {4.5, "tap \"Food Buttons/Cheese Button\"", "Food Buttons/Cheese Button"},
          {5.5, "tap \"Food Buttons/Salad Button\"", "Food Buttons/Salad Button"},
          {6.5, "tap \"Food Buttons/Tomato Button\"", "Food Buttons/Tomato Button"},
          {7.5, "tap \"Food Buttons/Top Bun Button\"", "Food Buttons/Top Bun Button"},
          {15.0, "tap Food3.Grid/4", "Grid/Bottle 4"},
          {23.0, "tap BellParent", "BellParent"}}},
        {"Food4",
         {{5.0, "tap Food4.Grid/2", "Grid/Meat 2"},
          {10.0, "tap stove-button-on", "stove-button-on"},
          {18.0, "drag Food4._refBakedMeat to \"Cooking Spot/Plate Spot\" over 0.8", "Cooked Meat"},
          {22.0, "tap BellParent", "BellParent"}}},
        {"Food5",
         {{3.0, "tap Food5.FoodBtnParent/0", "Food Buttons/Sauce Button"},
          {3.8, "tap Food5.FoodBtnParent/1", "Food Buttons/Cheese Button"},
          {4.6, "tap Food5.FoodBtnParent/2", "Food Buttons/Pepperoni Button"},
          {5.4, "tap Food5.FoodBtnParent/3", "Food Buttons/Mushrooms Button"},
          {6.2, "tap Food5.FoodBtnParent/4", "Food Buttons/Olives Button"},
          {7.0, "tap Food5.FoodBtnParent/5", "Food Buttons/Basil Button"},
          {11.5, "drag Food5.PizzaParent to Oven over 0.6", "Pizza"},
          {19.5, "drag Food5.PizzaParent to tray over 0.6", "Pizza"},
          {22.5, "tap BellParent", "BellParent"}}},
        {"Food6",
         {{2.0, "drag Food6.ObjJug to Food6.ObjPan over 0.6", "Jug"},
          {10.0, "tap stove-button-on", "stove-button-on"},
          {18.0, "drag Food6.BakedPasta to plate-big over 0.8", "Cooked Pasta"},
          {23.0, "tap Food6.Grid/3", "Grid/Sauce 3"},
          {39.0, "tap BellParent", "BellParent"}}},
    };
    for (const Kitchen& k : kitchens) {
        SCOPED_TRACE(k.scene);
        engine::testkit::TempDir dir;
        const std::string script = (dir / "pauses.txt").string();
        {
            std::ofstream out(script);
            for (std::size_t i = 0; i < k.steps.size(); ++i)
                out << k.steps[i].seconds + kPauseSeconds * static_cast<double>(i + 1) << ' ' << k.steps[i].action
                    << '\n';
        }
        const engine::testkit::BinaryOutcome run =
            engine::testkit::runGameBinary({"--headless", "--scene", k.scene, "--replay", script, "--log"});
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);

        // The lines from one step's action up to the next.
        auto from = lines.begin();
        for (const Step& step : k.steps) {
            SCOPED_TRACE(step.action);
            const auto action = std::find_if(from, lines.end(), [](const std::string& line) {
                return line.starts_with("replay: ");
            });
            ASSERT_NE(action, lines.end());
            const bool hinted = std::any_of(from, action, [&](const std::string& line) {
                return line.starts_with("hint: ") && contains(line, step.hinted);
            });
            EXPECT_TRUE(hinted) << "no hint showed " << step.hinted;
            from = action + 1;
        }
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "MainScore::10") != lines.end()) << "the dish paid";
    }
}

}  // namespace

namespace {

// The menu shows its play button when the child waits, but not while the
// privacy panel's shade keeps it from the finger.
TEST(KitchenIdleHintTest, TheMenuShowsPlayOnlyWhenNothingCoversIt) {
    const auto hintsOf = [](const std::string& script) {
        engine::testkit::TempDir dir;
        const std::string file = (dir / "menu.txt").string();
        std::ofstream(file) << script;
        const engine::testkit::BinaryOutcome run = engine::testkit::runGameBinary(
            {"--headless", "--scene", "MainMenu", "--replay", file, "--until", "14", "--log"});
        EXPECT_EQ(run.code, 0) << run.err;
        std::vector<std::string> hints;
        for (const std::string& line : linesOf(run.out))
            if (line.starts_with("hint: ")) hints.push_back(line);
        return hints;
    };
    EXPECT_EQ(hintsOf(""), std::vector<std::string>{}) << "the panel is up";
    EXPECT_EQ(hintsOf("3 tap \"Privacy Panel/Accept\"\n"),
              (std::vector<std::string>{"hint: MainMenu/Play", "hint: MainMenu/Play"}));
}

}  // namespace
