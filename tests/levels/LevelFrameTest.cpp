// The frame every cooking level shares, shown on the tea level: the grid
// coming up and going away, the bell, and the two ways back to the hall.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "levels/TeaKitchen.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"

namespace {

using levels_test::TeaGame;

// Steps the tea level at 60 frames a second and times what it shares with other levels: the grid's
// buttons growing in and hiding, the bell, and the ways back to the hall. A test opens a TeaGame,
// sends touches or messages where it needs them, then steps until a condition holds and compares
// the game time with the expected delay. Waits run one after another on the same clock, so their
// order matters. The tolerance of one and a half frames, 0.025 s, absorbs the rounding to whole
// frames.
constexpr double kTolerance = 1.5 / 60.0;

// GameManager::Instance() is shared by the whole process and outlives each TeaGame, so the state
// is reset both before and after a test.
class LevelFrameTest : public ::testing::Test {
protected:
    void SetUp() override { levels_test::resetLevelState(); }
    void TearDown() override { levels_test::resetLevelState(); }
};

bool buttonEnabled(TeaGame& game, int k) {
    return game.find("Grid").findChild("Button" + std::to_string(k))->getComponent<game::TapButton>()->enabled();
}

// World centre of button k while the grid stands at y = -2.44: button 1 is at x = -5, button 3 at
// -1, button 6 at 5.
engine::Vec3 buttonUp(int k) { return {static_cast<float>(2 * k - 7), -2.44f, 0}; }

// Steps frame by frame until the predicate holds; the game time then, or -1.
template <class Pred>
double timeWhen(TeaGame& game, double limit, Pred pred) {
    // The condition is looked at only after a step, so one that already holds is reported a frame
    // late, which kTolerance allows. The -1 of a timeout makes a caller's time check fail.
    const double end = game.now() + limit;
    while (game.now() < end) {
        game.eng.step(levels_test::kFrame);
        if (pred()) return game.now();
    }
    return -1;
}

// Counts over the whole game, so a test interested in one phase takes a difference. In the shared
// frame text the voices have the clip "pop" as well, so the number means ticks only while no voice
// has spoken.
int itemTicks(TeaGame& game) {
    int ticks = 0;
    for (const std::string& clip : game::testing::playedClips(game.eng)) ticks += clip == "pop" ? 1 : 0;
    return ticks;
}

TEST_F(LevelFrameTest, GridComesUpAndEnablesItsButtonsOneByOne) {
    TeaGame game;
    game.open();
    const double started = game.now();
    EXPECT_FALSE(game.find("Layer").activeSelf());

    std::array<double, 6> enabledAt{};
    for (int k = 1; k <= 6; ++k) {
        // Each wait starts in the frame where the previous one ended, so the buttons must be asked
        // for in rising order. The expected times after the start are 1.2, 1.7, 2.2 and so on up
        // to 3.7 s for button 6.
        enabledAt[k - 1] = timeWhen(game, 6, [&] { return buttonEnabled(game, k); });
        SCOPED_TRACE("button " + std::to_string(k));
        EXPECT_NEAR(enabledAt[k - 1] - started, 1.2 + 0.5 * (k - 1), kTolerance);
        // Nobody after it is enabled before its turn.
        for (int later = k + 1; later <= 6; ++later) EXPECT_FALSE(buttonEnabled(game, later));
    }
    // Button 6 is enabled before it has finished growing; the extra time lets it reach full size
    // before the scales are read.
    game.stepSeconds(1.2);
    EXPECT_TRUE(game.find("Layer").activeSelf());
    const engine::Vec3 grid = game.find("Grid").position();
    EXPECT_NEAR(grid.x, 0, 1e-4);
    EXPECT_NEAR(grid.y, -2.44, 1e-4);
    for (int k = 1; k <= 6; ++k) {
        const engine::Vec3 size = game.find("Grid").findChild("Button" + std::to_string(k))->localScale();
        EXPECT_NEAR(size.x, 1, 1e-4);
        EXPECT_NEAR(size.y, 1, 1e-4);
    }
    EXPECT_EQ(itemTicks(game), 6) << "one tick for each button that grows in";
}

TEST_F(LevelFrameTest, AChoiceIsStoredAtOnceAndTheGridHidesInReverse) {
    TeaGame game;
    game.open();
    game.stepSeconds(5);
    // Starts from a different stored cup, so a 3 found later can only come from this tap.
    game.eng.prefs().setInt("CupType", 1);
    const engine::Vec2 at = game::testing::screenOf(game.eng, buttonUp(3));
    // The touch is played by hand so that the timing starts right at the lift and the frame that
    // stores the choice is caught.
    game.eng.input().touchDown(0, at);
    engine::testkit::stepFrames(game.eng, 3);
    game.eng.input().touchUp(0, at);

    const double chosen = timeWhen(game, 2, [&] { return game.eng.prefs().getInt("CupType", 1) == 3; });
    ASSERT_GT(chosen, 0);
    EXPECT_NEAR(game.find("Cup").position().y, 9, 1e-4) << "stored before anything moves";
    EXPECT_EQ(game.find("Cup").child(1)->getComponent<engine::Sprite>()->picture.name, "b3");
    EXPECT_EQ(game.find("Cup").child(2)->getComponent<engine::Sprite>()->picture.name, "u3");

    const int ticksBefore = itemTicks(game);
    for (int k = 6; k >= 1; --k) {
        SCOPED_TRACE("button " + std::to_string(k));
        // Button 6 is due in the same frame as the choice, so it takes the current time instead of
        // stepping on. The others follow 0.3 s apart: button 5 after 0.3 s, button 1 after 1.5 s.
        const double off = k == 6 ? game.now() : timeWhen(game, 1, [&] { return !buttonEnabled(game, k); });
        EXPECT_NEAR(off - chosen, 0.3 * (6 - k), kTolerance);
        for (int lower = 1; lower < k; ++lower) EXPECT_TRUE(buttonEnabled(game, lower));
    }
    // Six buttons at 0.3 s each make 1.8 s, and the layer goes 0.5 s later, 2.3 s after the
    // choice.
    const double layerOff = timeWhen(game, 2, [&] { return !game.find("Layer").activeSelf(); });
    EXPECT_NEAR(layerOff - chosen, 1.8 + 0.5, kTolerance);
    EXPECT_EQ(itemTicks(game) - ticksBefore, 6);

    // The grid's arrival brings the kettle in.
    game.stepSeconds(1.1);
    EXPECT_NEAR(game.find("Grid").position().y, -5, 1e-4);
    EXPECT_TRUE(game.find("btnon").getComponent<game::TapButton>()->enabled());
}

// A child taps the first button the moment it is up: the buttons the intro
// has not reached yet never come, so none is left standing on the grid as it
// leaves, and none answers a tap.
TEST_F(LevelFrameTest, AnEarlyChoiceEndsTheIntroSoNoButtonStaysBehind) {
    TeaGame game;
    game.open();
    ASSERT_GT(timeWhen(game, 3, [&] { return buttonEnabled(game, 1); }), 0);
    game.tapAt(buttonUp(1));
    // Long enough for an intro that wrongly kept running to show itself, since button 6 would be
    // enabled 2.5 s after button 1.
    game.stepSeconds(6);

    EXPECT_EQ(game.eng.prefs().getInt("CupType", 0), 1);
    EXPECT_NEAR(game.find("Grid").position().y, -5, 1e-4);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("button " + std::to_string(k));
        EXPECT_FALSE(buttonEnabled(game, k));
        EXPECT_NEAR(game.find("Grid").findChild("Button" + std::to_string(k))->localScale().x, 0, 1e-4);
    }
    EXPECT_TRUE(game.find("btnon").getComponent<game::TapButton>()->enabled()) << "the level goes on";
}

TEST_F(LevelFrameTest, WithTooFewButtonsTheGridLeavesWithTheirsStillUp) {
    // One button short of the six in the other tests: the hiding steps are skipped, yet the grid
    // still leaves and the kettle still comes.
    TeaGame game(5);
    game.open();
    game.stepSeconds(5);
    game.tapAt(buttonUp(3));
    game.stepSeconds(2);

    EXPECT_NEAR(game.find("Grid").position().y, -5, 1e-4);
    EXPECT_FALSE(game.find("Layer").activeSelf());
    EXPECT_TRUE(game.find("btnon").getComponent<game::TapButton>()->enabled()) << "the level goes on";
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("button " + std::to_string(k));
        EXPECT_TRUE(buttonEnabled(game, k));
        EXPECT_NEAR(game.find("Grid").findChild("Button" + std::to_string(k))->localScale().x, 1, 1e-4);
    }
}

// A child taps again while the grid hides, or on a button the grid left up:
// the first choice stands and the level's steps run once.
TEST_F(LevelFrameTest, ALaterChoiceChangesNothingAndRunsNoStepTwice) {
    TeaGame game(5);
    game.open();
    game.stepSeconds(5);
    game.tapAt(buttonUp(3));
    game.tapAt(buttonUp(1));
    game.stepSeconds(2);
    game.tapAt(buttonUp(2));
    game.stepSeconds(3);

    EXPECT_EQ(game.eng.prefs().getInt("CupType", 0), 3);
    EXPECT_EQ(game.find("Cup").child(1)->getComponent<engine::Sprite>()->picture.name, "b3");
    // In the shared frame text both "show" and "hide" play the clip "whoosh", so a total of 1 also
    // rules out a second step that used either sound.
    int shows = 0;
    for (const std::string& clip : game::testing::playedClips(game.eng)) shows += clip == "whoosh" ? 1 : 0;
    EXPECT_EQ(shows, 1) << "the kettle comes in once";
}

TEST_F(LevelFrameTest, TheBellJumpsInAndDrawsEveryCheerAndVoiceInRange) {
    TeaGame game;
    game.open();
    game::GameManager::Instance().ActiveChars = 7;
    const int coins = game.eng.prefs().getInt("TotalScore", 0);

    std::set<int> cheers;
    std::set<int> voices;
    auto playing = [&](const std::string& name) {
        return game.find(name).getComponent<engine::SoundSource>()->isPlaying();
    };
    // With an even draw, 300 rings miss a given one of 14 cheers with a chance of (13/14)^300,
    // about 2 in 10 billion, so an absent number points to a wrong range and not to bad luck.
    for (int ring = 0; ring < 300; ++ring) {
        game.level().startRoutine(game.level().BellComes());
        game.stepSeconds(1.9);
        // Runs past both ends on purpose: cheers 0 and 15 and voices 0 and 11 are the decoys, and
        // hearing one would break the first, last and size checks below.
        for (int k = 0; k <= 15; ++k) {
            if (playing("random" + std::to_string(k))) cheers.insert(k);
            if (k <= 11 && playing("v" + std::to_string(k))) voices.insert(k);
        }
        // Silences this ring's sounds, so that one still playing is not counted again for the next
        // ring.
        for (int k = 1; k <= 14; ++k)
            game.find("random" + std::to_string(k)).getComponent<engine::SoundSource>()->stop();
        for (int k = 1; k <= 10; ++k) game.find("v" + std::to_string(k)).getComponent<engine::SoundSource>()->stop();
    }
    EXPECT_EQ(*cheers.begin(), 1);
    EXPECT_EQ(*cheers.rbegin(), 14);
    EXPECT_EQ(cheers.size(), 14u);
    EXPECT_EQ(*voices.begin(), 1);
    EXPECT_EQ(*voices.rbegin(), 10);
    EXPECT_EQ(voices.size(), 10u);

    game.stepSeconds(0.2);
    const engine::Vec3 bell = game.find("BellParent").localPosition();
    EXPECT_NEAR(bell.x, 0, 1e-4);
    EXPECT_NEAR(bell.y, 0, 1e-4);
    EXPECT_TRUE(game.find("sceneend").getComponent<engine::ParticleEmitter>()->isAlive());
    EXPECT_EQ(game.eng.prefs().getInt("TotalScore", 0), coins) << "the tea is paid at the tray, not by the bell";
    EXPECT_EQ(game::GameManager::Instance().ActiveChars, 7);
}

TEST_F(LevelFrameTest, TheBellKeepsTheOrderAndBackGivesItUp) {
    struct Case {
        const char* leave;
        double hallAfter;
        int ordered;
        int servedOnReturn;
    };
    // Two different orders leave by the bell, so a count that was merely reset to a fixed value
    // would be noticed; only Back brings it to 0.
    for (const Case c : {Case{"OnClickNext", 1.0, 7, 7}, Case{"OnClickNext", 1.0, 1, 1}, Case{"Back", 0, 7, 0}}) {
        SCOPED_TRACE(std::string(c.leave) + " from order " + std::to_string(c.ordered));
        TeaGame game;
        game::GameManager::Instance().ActiveChars = c.ordered;
        game.open();
        game.find("Food1").sendMessage(c.leave);
        if (c.hallAfter > 0) {
            // Stops 0.1 s short of the bell's one second to see the level still open; the 0.2 s
            // below then crosses that mark. Back gets only those 0.2 s.
            game.stepSeconds(c.hallAfter - 0.1);
            EXPECT_EQ(game.eng.sceneName(), "Food1");
            EXPECT_NE(game.find("mid").eulerAngles().z, 0) << "the bell's dome wobbles";
        }
        game.stepSeconds(0.2);
        EXPECT_EQ(game.eng.sceneName(), "Selection");
        EXPECT_EQ(game::GameManager::Instance().ActiveChars, c.servedOnReturn);
    }
}

}  // namespace
