// The meat level step by step on a miniature kitchen, with real touches:
// the cut chosen, the stove switch that works once, the frying, and the
// cooked meat carried onto the plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "coins/ScoreHandling.h"
#include "effects/SimpleScale.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/Food4.h"
#include "levels/GlassTriger.h"
#include "levels/KitchenGame.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using game::Food4;
using levels_test::KitchenGame;

// One and a half frames, 0.025 s. Game times are read only at the end of a frame, so a moment seen
// one frame off still passes, while two frames off, 0.033 s, fails.
constexpr double kTolerance = 1.5 / 60.0;
// The world place of Plate Spot in the scene below: its parent Spot at (0, -2.44) plus its own
// (4.74, -0.15). If either moves in the JSON, this has to move with it or the drags miss the
// plate.
const engine::Vec3 kPlateSpot = {4.74f, -2.59f, 0};

// Both picture lists begin with null so that cut k is element k: cut 3 shows r3 raw and c3 cooked.
// The raw cut starts with its sprite off, the cooked one at alpha 0 and the stove switch with its
// tap off, so whatever shows or answers later is the level's doing.
std::string meatKitchenJson() {
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food4", "components": [{"type": "Food4",
        "AllMeatUnbaked": [null, "r1", "r2", "r3", "r4", "r5", "r6", "r7"],
        "AllMeatbaked": [null, "c1", "c2", "c3", "c4", "c5", "c6", "c7"],
        "_refMeat": "Spot/Raw", "_refBakedMeat": "Spot/Cooked", "CookingAnim": "Spot/Anim", "Grid": "Grid",
        "TransparentLayer": "Layer"}]},
      {"name": "Grid", "position": [0, -12, -2], "children": [)" +
           levels_test::choiceButtonsJson(7, "Button", -7, "Food4", "SelectedMeat") + R"(]},
      {"name": "Layer", "active": false},
      {"name": "Spot", "position": [0, -2.44, 0], "children": [
        {"name": "Raw", "components": [{"type": "Sprite", "picture": "r0", "sortOrder": 30, "enabled": false}]},
        {"name": "Cooked", "tag": "meat", "position": [-0.3, 0.066, 0], "components": [
          {"type": "Sprite", "picture": "c0", "sortOrder": 7, "color": [1, 1, 1, 0]},
          {"type": "BoxCollider", "size": [1.6, 1.4, 1]}, {"type": "Rigidbody"}]},
        {"name": "Anim", "components": [{"type": "Sprite", "picture": "f0"},
          {"type": "Animator", "clip": "fry", "enabled": false},
          {"type": "FrameTrack", "clip": "fry", "pictures": ["f1", "f2"], "times": [0, 0.2], "length": 0.4}]},
        {"name": "plate-big", "position": [12, -0.34, 0], "components": [{"type": "Sprite", "sortOrder": 5}]},
        {"name": "Plate Spot", "position": [4.74, -0.15, 0], "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]}, {"type": "Rigidbody"},
          {"type": "GlassTriger"}]}]},
      {"name": "stove-button-on", "position": [-3, -3.5, -1], "components": [
        {"type": "Sprite"}, {"type": "BoxCollider", "size": [1.4, 1.4, 0.2]},
        {"type": "TapButton", "enabled": false, "targetObject": "Food4", "TouchUp": "StoveOn"}]},
      {"name": "stove-button-off", "position": [-3, -3.5, -1], "components": [{"type": "Sprite", "enabled": false}]},
      {"name": "frying", "components": [{"type": "SoundSource", "clip": "sizzle", "loop": true, "playOnAwake": false}]})" +
           levels_test::kitchenFrameJson("Food4", "[4, -3, 0]", "[0, 8, 0]") + "]}";
}

// Holds one running kitchen and reads it from outside, by components, log lines and game times.
// The helpers build on each other: meatCooked calls chooseMeat and then tapSwitch. chooseMeat
// opens the level itself, so a test that uses it must not call open() first.
class MeatLevelTest : public ::testing::Test {
protected:
    // The game manager is one shared instance that outlives the engine, so the value is set before
    // each test and put back to 0 after it; otherwise it would leak into the next test.
    void SetUp() override { game::GameManager::Instance().ActiveChars = 4; }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    KitchenGame& game() { return *m_game; }
    // A new game, as if the child had come back from the hall. Engines end
    // in the reverse order of their start, so the old one goes first.
    void restart() {
        // Assignment alone would build the new game before it destroyed the old one, and two
        // engines would be alive at once.
        m_game.reset();
        m_game = std::make_unique<KitchenGame>("Food4", meatKitchenJson());
    }

    engine::Object& raw() { return game().find("Spot/Raw"); }
    engine::Object& cooked() { return game().find("Spot/Cooked"); }
    engine::Object& switchOn() { return game().find("stove-button-on"); }
    engine::Sprite& spriteOf(engine::Object& o) { return *o.getComponent<engine::Sprite>(); }
    // Being draggable means having the dg component at all, so the tests look for its presence and
    // not for an enabled flag.
    bool draggable() { return cooked().findComponent<game::dg>() != nullptr; }
    bool frying() { return game().find("frying").getComponent<engine::SoundSource>()->isPlaying(); }
    bool animating() { return game().find("Spot/Anim").getComponent<engine::Animator>()->enabled(); }
    // Counts whole lines that are equal to the text, not lines that contain it, over everything
    // captured since the last clear. A count of 1 therefore also proves that the thing did not
    // happen twice.
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
    }
    // Where button k stands once the grid has risen to y = -2.44. The x follows choiceButtonsJson
    // with firstX = -7: button 1 is at -5 and button 7 at 7.
    engine::Vec3 gridButtonUp(int k) { return {static_cast<float>(2 * k - 7), -2.44f, 0}; }

    // Cut k is chosen and the grid has gone: the switch pulses.
    void chooseMeat(int k) {
        // The first wait lets the grid come up with its buttons on. The second covers the 3.9 s
        // from the choice until the switch answers, so a tap on the switch right afterwards
        // counts.
        game().open();
        game().stepSeconds(5);
        game().tapAt(gridButtonUp(k));
        game().stepSeconds(5);
    }
    // Presses and lets go of the stove switch; the game time of the tap.
    double tapSwitch() {
        // The touch is made by hand so that the frames after the finger lifts can be watched one
        // by one. The result is the first frame in which the frying animation runs, or -1 if it
        // does not start within a second.
        const engine::Vec2 at = game::testing::screenOf(game().eng, switchOn().position());
        game().eng.input().touchDown(0, at);
        engine::testkit::stepFrames(game().eng, 3);
        game().eng.input().touchUp(0, at);
        return game().timeWhen(1, [&] { return animating(); });
    }
    // Cooked and ready to be carried.
    void meatCooked() {
        chooseMeat(3);
        tapSwitch();
        // The meat is ready 5 s after the tap; the sixth second leaves it pulsing at its place.
        game().stepSeconds(6);
    }

    // Declared before the game, so it is built first and destroyed last: it captures what the game
    // logs from its construction to its end.
    engine::testkit::LogCapture log;

private:
    std::unique_ptr<KitchenGame> m_game = std::make_unique<KitchenGame>("Food4", meatKitchenJson());
};

// Cut k: "MeatType" is k before anything moves, the raw cut shows where its
// button stood and both pictures are element k of their lists.
TEST_F(MeatLevelTest, TheChoiceIsKeptAtTheTapAndDressesBothCutsByItsNumber) {
    // The first cut, one in between and the last, so that a number shifted by one would show at
    // either end of the lists.
    for (const int k : {1, 5, 7}) {
        SCOPED_TRACE("cut " + std::to_string(k));
        restart();
        // The capture belongs to the fixture and not to the game, so lines from the previous cut
        // would otherwise still be counted.
        log.clear();
        game().open();
        game().stepSeconds(5);
        const engine::Vec2 at = game::testing::screenOf(game().eng, gridButtonUp(k));
        game().eng.input().touchDown(0, at);
        engine::testkit::stepFrames(game().eng, 3);
        game().eng.input().touchUp(0, at);
        // The fallback 0 is no cut's number, so a missing entry cannot be taken for a choice. This
        // time is the zero point for the delays checked below.
        const double chosen = game().timeWhen(1, [&] { return game().eng.prefs().getInt("MeatType", 0) == k; });
        ASSERT_GT(chosen, 0);
        EXPECT_EQ(logged("SelectedMeat::" + std::to_string(k)), 1);
        // Children count from 0 and cuts from 1, so cut 5 is child 4. Local positions can be
        // compared because Spot stands where the risen grid stands, at (0, -2.44).
        EXPECT_EQ(raw().localPosition(), game().find("Grid").child(k - 1)->localPosition());
        EXPECT_EQ(spriteOf(raw()).picture.name, "r" + std::to_string(k));
        EXPECT_EQ(spriteOf(cooked()).picture.name, "c" + std::to_string(k));
        EXPECT_FALSE(spriteOf(raw()).visible());
        const double shown = game().timeWhen(1, [&] { return spriteOf(raw()).visible(); });
        EXPECT_NEAR(shown - chosen, 0.2, kTolerance);

        // The switch answers only once the grid has gone.
        EXPECT_FALSE(game::tapEnabled(switchOn()));
        const double stoveIn = game().timeWhen(5, [&] { return game::tapEnabled(switchOn()); });
        EXPECT_NEAR(game().find("Grid").position().y, -5, 1e-3) << "the grid has gone";
        // The delays add up to 3.9 s from the choice: 0.2 until the raw cut shows, then 0.1, seven
        // times 0.3 for a grid of seven buttons, 0.5 and 1.0.
        EXPECT_NEAR(stoveIn - chosen, 0.2 + 0.1 + 7 * 0.3 + 0.5 + 1.0, kTolerance);
        EXPECT_NE(switchOn().findComponent<game::SimpleScale>(), nullptr) << "it pulses";
        EXPECT_NEAR(raw().localPosition().x, Food4::kMeatInPan.x, 1e-4);
        EXPECT_NEAR(raw().localPosition().y, Food4::kMeatInPan.y, 1e-4);
    }
}

TEST_F(MeatLevelTest, TheStoveFriesFourSecondsAndTheMeatIsDraggableAtExactlyFive) {
    chooseMeat(2);
    const double tapped = tapSwitch();
    ASSERT_GT(tapped, 0);
    EXPECT_TRUE(frying());
    EXPECT_FALSE(game::tapEnabled(switchOn())) << "the switch works once";
    // Taken in the frame the frying starts. If the pulse were still running, the size would differ
    // 0.4 s later.
    const engine::Vec3 pulse = switchOn().localScale();
    game().stepSeconds(0.4);
    EXPECT_EQ(switchOn().localScale(), pulse) << "the pulse stops where it is";
    // Still clear 0.4 s after the tap. This has to hold before the next wait, which would
    // otherwise report a fade that had begun earlier.
    EXPECT_EQ(spriteOf(cooked()).color.a, 0);

    const double fadeStart = game().timeWhen(1, [&] { return spriteOf(cooked()).color.a > 0; });
    EXPECT_NEAR(fadeStart - tapped, 0.5, kTolerance);
    const double switchedOff = game().timeWhen(5, [&] { return spriteOf(game().find("stove-button-off")).visible(); });
    // The fade runs from 0.5 to 4.5 s after the tap, which makes the four seconds of frying; at
    // its end the cooked cut is opaque and the raw one clear. The sizzle goes on for another half
    // second, until the reset.
    EXPECT_NEAR(switchedOff - tapped, 4.5, kTolerance);
    EXPECT_NEAR(spriteOf(cooked()).color.a, 1, 1e-3);
    EXPECT_NEAR(spriteOf(raw()).color.a, 0, 1e-3);
    EXPECT_FALSE(spriteOf(switchOn()).visible());
    EXPECT_TRUE(frying());
    EXPECT_FALSE(draggable());

    const double ready = game().timeWhen(1, [&] { return draggable(); });
    EXPECT_NEAR(ready - tapped, 5.0, kTolerance) << "draggable exactly 5 s after the tap";
    EXPECT_EQ(logged("reset"), 1);
    EXPECT_FALSE(frying());
    EXPECT_FALSE(animating());
    EXPECT_TRUE(spriteOf(game().find("Spot/Anim")).cleared());
    EXPECT_TRUE(spriteOf(switchOn()).visible());
    EXPECT_FALSE(spriteOf(game().find("stove-button-off")).visible());
    EXPECT_FALSE(game::tapEnabled(switchOn())) << "shown again, but it works no more";
    EXPECT_NE(cooked().findComponent<game::SimpleScale>(), nullptr);
    EXPECT_TRUE(game().find("taskcomplt").getComponent<engine::ParticleEmitter>()->isPlaying());
    EXPECT_EQ(game().find("taskcomplt").position(), cooked().position());
    game().stepSeconds(1.1);
    EXPECT_EQ(game().find("Spot/plate-big").localPosition(), Food4::kPlatePlace);
}

// A child taps the switch again while the meat fries, and a tap that was
// already under way arrives too: the meat fries once, becomes draggable once,
// and once on the plate it stays there and is paid once.
TEST_F(MeatLevelTest, ASecondStoveTapChangesNothingSoTheServedMeatStaysServed) {
    chooseMeat(4);
    const double tapped = tapSwitch();
    game().stepSeconds(1);
    game().tapAt(switchOn().position());
    // Calls the level's routine directly, past the switched-off button, so the level itself must
    // refuse a second start.
    game().find("Food4").sendMessage("StoveOn");
    game().timeWhen(5, [&] { return draggable(); });
    const int coins = game::ScoreHandling::instance->MainScore;
    game().drag(cooked(), kPlateSpot);
    ASSERT_EQ(logged("Level Complete"), 1);
    // Runs on to 14 s after the first tap. A second frying begun about 1 s after that tap would
    // end near 6 s, well inside this time, and its reset would be seen.
    game().stepSeconds(tapped + 14 - game().now());

    EXPECT_EQ(logged("reset"), 1);
    const auto clips = game::testing::playedClips(game().eng);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sizzle"), 1) << "it fries once";
    EXPECT_FALSE(draggable()) << "a second reset would make the served meat draggable again";
    EXPECT_EQ(cooked().findComponent<game::SimpleScale>(), nullptr);
    EXPECT_EQ(cooked().localPosition(), game::GlassTriger::kMeatPlace);
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
}

TEST_F(MeatLevelTest, AMissSendsTheMeatBackAndItStaysDraggable) {
    meatCooked();
    // Read before the drag, because a missed drop must bring the meat back to exactly this place.
    const engine::Vec3 home = cooked().localPosition();
    game().drag(cooked(), {-5, 2, 0});
    game().stepSeconds(1);
    EXPECT_EQ(cooked().localPosition(), home);
    EXPECT_TRUE(draggable());
    EXPECT_EQ(logged("Level Complete"), 0);

    // Dropped on the plate after all.
    game().drag(cooked(), kPlateSpot);
    EXPECT_EQ(logged("Level Complete"), 1);
}

// On the plate the meat is fixed the moment it enters, before the finger
// lifts, whatever its pulse made of its size; the bell follows with the
// dish's coins.
TEST_F(MeatLevelTest, OnThePlateTheMeatIsFixedAtItsPlaceAndTheBellComes) {
    meatCooked();
    const int coins = game::ScoreHandling::instance->MainScore;
    game().stepSeconds(0.4);  // mid-pulse
    // The condition is watched while the finger still drags, so the result is the time of the
    // landing and not of the release.
    const double landed = game().drag(cooked(), kPlateSpot, [&] { return logged("Level Complete") == 1; });
    ASSERT_GT(landed, 0);
    EXPECT_LT(landed, game().now()) << "fixed before the finger lifts";
    EXPECT_EQ(logged("milk hitCooked"), 1);

    game().stepSeconds(0.1);
    EXPECT_EQ(cooked().localPosition(), game::GlassTriger::kMeatPlace);
    // A fixed size, although the drag began in the middle of a pulse: the landing sets the scale
    // and does not keep what the pulse left.
    EXPECT_NEAR(cooked().localScale().x, 1.2, 1e-4);
    EXPECT_NEAR(cooked().localScale().y, 1.2, 1e-4);
    // Down from the scene's 7, yet still above plate-big at 5, so the meat is drawn on the plate.
    EXPECT_EQ(spriteOf(cooked()).sortOrder, 6);
    EXPECT_FALSE(draggable());
    EXPECT_EQ(cooked().findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(cooked().findComponent<game::SimpleScale>(), nullptr);

    game().stepSeconds(2.5);
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    const engine::Vec3 bell = game().find("BellParent").localPosition();
    // Local to the bell spot. The bell started 8 above it and has come down to its height, 3.7 to
    // the left.
    EXPECT_NEAR(bell.x, -3.7, 1e-4);
    EXPECT_NEAR(bell.y, 0, 1e-4);

    game().drag(cooked(), {-5, 2, 0});
    game().stepSeconds(1);
    EXPECT_EQ(cooked().localPosition(), game::GlassTriger::kMeatPlace) << "it can be dragged no more";
}


TEST_F(MeatLevelTest, TwoFingersOnTheStoveSwitchFryTheMeatOnce) {
    chooseMeat(2);
    levels_test::twoFingerTap(game().eng, switchOn().position());
    game().timeWhen(6, [&] { return draggable(); });
    game().drag(cooked(), kPlateSpot);
    // More than twice the 5 s that one frying takes, so a second one started by the other finger
    // would have logged its own reset by now.
    game().stepSeconds(12);
    EXPECT_EQ(logged("reset"), 1);
    const auto clips = game::testing::playedClips(game().eng);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sizzle"), 1) << "it fries once";
    EXPECT_FALSE(draggable());
}

}  // namespace
