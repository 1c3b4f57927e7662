/*
 * Checks the notice by itself, stepped by hand, and then as the renderer draws it over a scene.
 * Once raised, it hands out its text from each step until its time is up, and raising it again
 * neither prolongs it nor brings it back. The message given to a raise decides which text is
 * shown.
 */
#include "desktop/GrownUpsNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/RenderStage.h"
#include "platform/services/FilePrefStore.h"

namespace {

using desktop::GrownUpsNotice;

TEST(GrownUpsNoticeTest, ShowsOnceForItsTimeAndNeverAgain) {
    GrownUpsNotice notice;
    EXPECT_EQ(notice.step(1), "");
    notice.raise();
    notice.raise();
    // Adds up only the steps that still gave text. The step that uses up the time already returns
    // an empty string, so the sum ends one half-second step short.
    double shown = 0;
    while (!notice.step(0.5).empty()) shown += 0.5;
    EXPECT_NEAR(shown, GrownUpsNotice::kShownSeconds - 0.5, 1e-9);
    notice.raise();
    EXPECT_EQ(notice.step(0.5), "") << "once a session";
}

// The launcher clicked twice: the second window tells why it saves nothing.
TEST(GrownUpsNoticeTest, ASecondGameOnTheSamePreferencesSaysItIsOpenElsewhere) {
    GrownUpsNotice twice;
    twice.raise(std::string(engine::FilePrefStore::kOpenElsewhere) + "/home/p/prefs.txt; ...");
    EXPECT_EQ(twice.step(0.1), GrownUpsNotice::kOpenElsewhereText);
    GrownUpsNotice unsaved;
    unsaved.raise("prefs: cannot save (disk full); keeping preferences in memory");
    EXPECT_EQ(unsaved.step(0.1), GrownUpsNotice::kText);
}

TEST(GrownUpsNoticeTest, ItIsADarkBandAtTheTopOverTheScene) {
    // The red picture fills the view, so a pixel of another colour can only come from the notice.
    desktop::testing::RenderStage stage(R"({"name": "S", "components": [
        {"type": "Sprite", "picture": "white", "size": [16, 9], "color": "#ff0000"}]})",
                                        640, 360);
    stage.renderer().setNotice(GrownUpsNotice::kText);
    stage.draw();
    const SDL_Color top = stage.pixel(320, 2);
    EXPECT_LT(top.r, 100) << "the band covers the red scene at the top";
    EXPECT_TRUE(desktop::testing::sameColour(stage.pixel(320, 200), desktop::testing::kRed)) << "and nothing else";
    EXPECT_TRUE(desktop::testing::sameColour(stage.pixel(2, 2), desktop::testing::kRed)) << "nor the corners";
    EXPECT_TRUE(desktop::testing::sameColour(stage.pixel(320, 355), desktop::testing::kRed))
        << "nothing in the bottom of the screen";
}

}  // namespace
