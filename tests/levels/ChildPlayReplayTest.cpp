// The game played as a small child plays it, by the game binary with the
// committed replay scripts: every tap twice, swipes that start on customers
// and bubbles, the table scrubbed in one touch, the back key everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/PrefFileFormat.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::testkit::replaylog;

const fs::path kReplays = fs::path(TB_TEST_DATA_DIR) / "replays";

long countOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

void expectNoContentReports(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        EXPECT_FALSE(contains(line, "missing") || contains(line, "couldn't") || contains(line, "skipped") ||
                     contains(line, "no behaviour") || contains(line, "already has"))
            << line;
    }
}

float contentX(const std::vector<std::string>& dump) {
    return positionIn(objectLine(dump, "Scroll View/Viewport/Content")).x;
}

TEST(ChildPlayReplayTest, TwoCupsTappedWhileTheGridHidesMakeOneTeaThatStaysOnTheTray) {
    const engine::testkit::BinaryOutcome run = engine::testkit::runGameBinary(
        {"--headless", "--scene", "Food1", "--replay", (kReplays / "two-cups.txt").string(), "--log"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    expectNoContentReports(lines);

    // Each step once: one kettle on the cup, pouring once; one tea bag; one served cup.
    EXPECT_EQ(firstMissingStep(lines, {"other.name::Kettle", "hit is::teabag", "trig obj ready cup::Cup"}), "");
    EXPECT_EQ(countOf(lines, "other.name::Kettle"), 1);
    EXPECT_EQ(countOf(lines, "hit is::teabag"), 1);
    EXPECT_EQ(countOf(lines, "trig obj ready cup::Cup"), 1);
    // Three handles in all, each started once: the kettle, the tea bag, the ready cup.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("myPos::"); }),
              3);

    const std::vector<std::string> dump = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(dump, "Cup"), "pos=(-4.40, -0.09, 0.00)")) << "the cup stays on the tray";
    EXPECT_TRUE(contains(objectLine(dump, "Cup/Cup Front"), "pic=hall/cup-front-6")) << "the first cup tapped";
    EXPECT_TRUE(contains(objectLine(dump, "Kettle"), "pos=(30.00,")) << "the kettle has poured and gone";
}

TEST(ChildPlayReplayTest, DoubleTapsSwipesScrubbingAndBackKeysAllDoWhatAChildMeans) {
    engine::testkit::TempDir dir;
    const std::string prefs = (dir / "prefs.txt").string();
    const engine::testkit::BinaryOutcome run =
        engine::testkit::runGameBinary({"--headless", "--scene", "Selection", "--replay",
                                        (kReplays / "child-play.txt").string(), "--prefs", prefs, "--log"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    expectNoContentReports(lines);

    // 1. A swipe that starts on a customer scrolls the hall; the arrow glides it a table on; a swipe that
    // starts on a bubble scrolls it back and opens no level.
    const std::vector<std::string> afterCustomerSwipe = dumpNumber(lines, 0);
    const std::vector<std::string> afterArrow = dumpNumber(lines, 1);
    const std::vector<std::string> afterBubbleSwipe = dumpNumber(lines, 2);
    EXPECT_LT(contentX(afterCustomerSwipe), -5);
    EXPECT_LT(contentX(afterArrow), contentX(afterCustomerSwipe) - 5);
    EXPECT_GT(contentX(afterBubbleSwipe), contentX(afterArrow) + 5);
    EXPECT_NE(objectLine(afterBubbleSwipe, "Scroll View"), "") << "still in the hall";

    // 2. The tea, each step once although every tap came twice; the bell loads the hall once.
    EXPECT_EQ(firstMissingStep(lines, {"other.name::Kettle", "hit is::teabag", "trig obj ready cup::Cup", "TrayClicked",
                                       "sponj in else ", "Next Char bubble Active"}),
              "");
    for (const char* once :
         {"other.name::Kettle", "hit is::teabag", "trig obj ready cup::Cup", "TrayClicked", "sponj in else "}) {
        EXPECT_EQ(countOf(lines, once), 1) << once;
    }
    EXPECT_TRUE(contains(objectLine(dumpNumber(lines, 3), "Cup"), "pos=(-4.40, -0.09, 0.00)"));

    // 3. Scrubbing in one touch cleaned the table before the finger lifted; the sponge is back on its dish.
    const auto cleaned = std::find(lines.begin(), lines.end(), "sponj in else ");
    const auto lifted = std::find(lines.begin(), lines.end(), "replay: release");
    EXPECT_LT(cleaned, lifted);
    const std::vector<std::string> wiped = dumpNumber(lines, 4);
    EXPECT_FLOAT_EQ(positionIn(objectLine(wiped, "Service/Sponge")).x,
                    positionIn(objectLine(wiped, "Service/Sponge Dish")).x);
    EXPECT_TRUE(contains(objectLine(wiped, "Scroll View/Viewport/Content/Slot 1/Dust"), "alpha=0.00"));

    // 4. The back key left the hall for the menu, where the consent panel stays alone however often it is
    // pressed; in the kitchen it gave the order up, as the back button does.
    const std::vector<std::string> menu = dumpNumber(lines, 5);
    EXPECT_TRUE(contains(objectLine(menu, "Privacy Panel"), "active=1"));
    EXPECT_TRUE(contains(objectLine(menu, "Rate Panel"), "active=0"));
    EXPECT_TRUE(contains(objectLine(menu, "Exit Panel"), "active=0"));
    const std::vector<std::string> givenUp = dumpNumber(lines, 6);
    EXPECT_TRUE(contains(objectLine(givenUp, "Service/Plate/Tea"), "active=0")) << "nothing served";
    EXPECT_FLOAT_EQ(contentX(givenUp), 0) << "the hall stays where it starts";

    engine::PrefMap saved;
    std::string error;
    ASSERT_TRUE(engine::decodePrefFile(engine::testkit::readTextFile(prefs), saved, error)) << error;
    EXPECT_EQ(saved.at("TotalScore"), 30) << "10 for the tea and 20 for the table, each paid once";
    EXPECT_EQ(saved.at("CupType"), 3) << "the order given up keeps its cup";
}

}  // namespace
