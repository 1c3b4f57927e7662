// The play-time break: play time counts towards it, the dish under way is
// finished and served first, the good night lets only a grown-up past the
// gate go on, and it outlasts the run it came in.
#include "frame/PlayBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "hub/LevelSelection.h"
#include "menus/GoodNight.h"
#include "platform/audio/SoundSource.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

namespace {

using engine::testkit::ShippedGame;

constexpr double kMinute = 60;

class PlayBreakTest : public ::testing::Test {
protected:
    void SetUp() override { game::GameManager::Instance().ActiveChars = 0; }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    // Steps game time in big steps, as long runs of play do.
    static void play(ShippedGame& run, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) run.eng.step(0.5);
    }
    engine::testkit::TempDir dir;
};

TEST_F(PlayBreakTest, OnlyPlayTimeCountsAndTheMenuGoesToTheGoodNightWhenItIsUp) {
    ShippedGame run(dir / "prefs.txt", "MainMenu");
    ASSERT_TRUE(run.loaded);
    run.eng.prefs().setInt(game::prefkeys::PlayBreak, 10);
    play(run, 6 * kMinute);
    // Paused (the window away, the page hidden): time stands still for the break.
    run.eng.setPaused(true);
    play(run, 30 * kMinute);
    run.eng.setPaused(false);
    EXPECT_EQ(run.eng.sceneName(), "MainMenu");
    EXPECT_NEAR(game::PlayBreak::instance->playedSeconds(), 6 * kMinute, 1);
    play(run, 4 * kMinute + 2);
    EXPECT_EQ(run.eng.sceneName(), game::PlayBreak::kGoodNightScene);
    EXPECT_EQ(run.eng.prefs().getInt(game::prefkeys::BreakDue, 0), 1);
}

TEST_F(PlayBreakTest, TheBreakOffCountsNothing) {
    ShippedGame run(dir / "prefs.txt", "MainMenu");
    play(run, 90 * kMinute);
    EXPECT_EQ(run.eng.sceneName(), "MainMenu");
    EXPECT_EQ(game::PlayBreak::instance->playedSeconds(), 0);
}

TEST_F(PlayBreakTest, TheDishUnderWayIsFinishedAndServedBeforeTheGoodNight) {
    ShippedGame run(dir / "prefs.txt", "Food1");
    ASSERT_TRUE(run.loaded);
    run.eng.prefs().setInt(game::prefkeys::PlayBreak, 10);
    play(run, 11 * kMinute);
    EXPECT_EQ(run.eng.sceneName(), "Food1") << "the tea under way is not broken off";
    EXPECT_TRUE(game::PlayBreak::instance->due());
    // The tea is ready and goes to its table: the hall serves it.
    game::GameManager::Instance().ActiveChars = 1;
    run.eng.loadScene("Selection");
    play(run, 20);
    EXPECT_EQ(run.eng.sceneName(), "Selection");
    ASSERT_TRUE(game::LevelSelection::instance->servingUnderWay());
    // The customer has eaten it.
    game::LevelSelection::instance->DustActive();
    run.eng.step(ShippedGame::kFrame);
    EXPECT_EQ(run.eng.sceneName(), "Selection") << "a moment's calm first";
    play(run, game::PlayBreak::kCalmSeconds + 0.5);
    EXPECT_EQ(run.eng.sceneName(), game::PlayBreak::kGoodNightScene);
}

TEST_F(PlayBreakTest, TheGoodNightHasNothingForAChildAndOnlyTheGateLetsTheChildGoOn) {
    {
        ShippedGame run(dir / "prefs.txt", "MainMenu");
        run.eng.prefs().setInt(game::prefkeys::PlayBreak, 10);
        play(run, 10 * kMinute + 2);
        ASSERT_EQ(run.eng.sceneName(), game::PlayBreak::kGoodNightScene);
        // Every button there is the grown-ups sign.
        int buttons = 0;
        run.eng.scene().forEachObject([&](engine::Object& o) {
            for (game::TapButton* tap : o.findComponents<game::TapButton>()) {
                ++buttons;
                EXPECT_EQ(tap->TouchUp, "GrownUpGoesOn") << o.path();
            }
        });
        EXPECT_EQ(buttons, 1);
        EXPECT_TRUE(run.eng.scene().find("Good Night")->getComponent<engine::SoundSource>()->isPlaying())
            << "soft music";
        run.back();
        EXPECT_EQ(run.eng.sceneName(), game::PlayBreak::kGoodNightScene) << "the back key does nothing";
        run.tap("Grown-ups");
        run.typeInGate(run.gateAnswer(false));
        run.tap("Panel/Asking/Close");
        play(run, 5);
        EXPECT_EQ(run.eng.sceneName(), game::PlayBreak::kGoodNightScene);
    }
    {
        // Closed and started again, the game comes back to the good night.
        ShippedGame next(dir / "prefs.txt", "MainMenu");
        play(next, 3);
        ASSERT_EQ(next.eng.sceneName(), game::PlayBreak::kGoodNightScene);
        next.tap("Grown-ups");
        next.passGate();
        play(next, 1);
        EXPECT_EQ(next.eng.sceneName(), "MainMenu");
        EXPECT_EQ(next.eng.prefs().getInt(game::prefkeys::BreakDue, 0), 0);
        EXPECT_LT(game::PlayBreak::instance->playedSeconds(), 2) << "the break counts again from now";
        play(next, 9 * kMinute);
        EXPECT_EQ(next.eng.sceneName(), "MainMenu");
        play(next, kMinute + 2);
        EXPECT_EQ(next.eng.sceneName(), game::PlayBreak::kGoodNightScene) << "and comes again after its time";
    }
}

}  // namespace
