// The shake level step by step on the miniature kitchen, with real touches:
// the milk into the jug, the fruit, the switch, the jug onto the glass and
// the glass onto the tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "coins/ScoreHandling.h"
#include "effects/SimpleScale.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/JugTriger.h"
#include "levels/ShakeKitchen.h"
#include "levels/TeaKitchen.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using levels_test::ShakeGame;

// One and a half sixtieths of a second, 0.025 s. The tests notice an event only between engine
// steps, so a measured time can lie a little after the real one, and exact equality would be too
// strict.
constexpr double kTolerance = 1.5 / 60.0;
// Serves two purposes: the place the jug must stand or hop home to, and the point where the milk
// is dropped so that the jug takes it.
const engine::Vec3 kJugStand = {-4.831f, 0.838f, 0};
const engine::Vec3 kMilkStand = {2.449f, 0.917f, 0};
// Where the glass stops after sliding in. The burst after pouring is expected here too, and one
// test uses it as the jug's drop point.
const engine::Vec3 kGlassStand = {0, -0.74f, 0};

// Checks each axis on its own with a non-fatal expectation, so a wrong place reports every axis
// that is off, and the test goes on.
void expectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// An angle in degrees as -180 to 180.
float degreesAround0(float degrees) { return std::remainder(degrees, 360.0f); }

// Each helper below builds on the one before it: pourMilk opens the game, gridUp calls pourMilk,
// chooseFruit calls gridUp, and blended calls chooseFruit and runs the blender. A test therefore
// calls just one of them, the one for the stage it starts from; calling two would open the game
// again.
class ShakeLevelTest : public ::testing::Test {
protected:
    // The members, the game among them, are already constructed when this runs. The level itself
    // is opened later, by game.open(), so it starts from the reset state. TearDown repeats the
    // reset so that nothing carries over to the next test.
    void SetUp() override { levels_test::resetLevelState(); }
    void TearDown() override { levels_test::resetLevelState(); }

    // Matches whole lines only: "milk hitMilk" does not count towards "milk hit". The tests rely
    // on this to tell the two messages apart.
    int logCount(const std::string& line) const {
        return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
    }
    // Kept in a local first, so that begin and end belong to the same list. The count covers what
    // has been played so far, which is why one test takes a count beforehand and compares the
    // difference.
    int clipCount(const std::string& clip) {
        const auto clips = game::testing::playedClips(game.eng);
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    // Judged by the presence of the dg component, not by an enabled flag: the tests see it come
    // and go as the level allows or ends carrying.
    bool draggable(const char* name) { return game.find(name).findComponent<game::dg>() != nullptr; }
    bool playing(const char* emitter) {
        return game.find(emitter).getComponent<engine::ParticleEmitter>()->isPlaying();
    }
    // Unlike draggable, this reads the enabled flag: the button component stays on the switch even
    // when the switch no longer works.
    bool switchTappable() { return game.find("btnoff").getComponent<game::TapButton>()->enabled(); }
    bool shown(const char* name) { return game.find(name).getComponent<engine::Sprite>()->enabled(); }
    engine::Animator& mixer(int fruit) {
        return *game.find("Jug").findChild("Mix " + std::to_string(fruit))->getComponent<engine::Animator>();
    }

    // Dragged onto the jug; the game time of the landing.
    double pourMilk() {
        // The milk becomes draggable 2 s after the start, so 2.1 s leaves a small margin. The drag
        // is watched for the first "milk hit", and callers check that the returned time is above 0
        // before measuring from it.
        game.open();
        game.stepSeconds(2.1);
        return game.drag(game.find("Milk"), kJugStand, [&] { return logCount("milk hit") == 1; });
    }
    // The fruit grid is up and every button tappable.
    void gridUp() {
        // The grid starts to move 6 s after the milk lands, so 9.5 s leaves it 3.5 s to arrive and
        // switch on its buttons.
        pourMilk();
        game.stepSeconds(9.5);
    }
    // Fruit k chosen; the switch pulses.
    void chooseFruit(int k) {
        // Fruit buttons stand 2 units apart, with button k at x = 2k - 7: fruit 1 at -5, fruit 3
        // at -1, fruit 5 at 3. The switch becomes tappable 3.5 s after the choice, so the 4 s wait
        // covers it.
        gridUp();
        game.tapAt({static_cast<float>(2 * k - 7), -2.44f, -2});
        game.stepSeconds(4);
    }
    void tapSwitch() { game.tapAt(game.find("btnoff").position()); }
    // Blended; the glass has come in and the jug can be carried.
    void blended(int k) {
        // The blender runs 4.5 s and the jug can be carried 1 s after that, 5.5 s in all; 5.6 s
        // leaves a tenth to spare.
        chooseFruit(k);
        tapSwitch();
        game.stepSeconds(5.6);
    }

    // Declared before the game, so it is constructed first and destroyed last, and covers the
    // game's whole life.
    engine::testkit::LogCapture log;
    ShakeGame game;
};

TEST_F(ShakeLevelTest, TheJugAndTheMilkJumpInAndTheMilkIsDraggableTwoSecondsAfterTheStart) {
    game.open();
    const double started = game.now();
    EXPECT_EQ(clipCount("whoosh"), 2) << "show and hide";
    const double draggableAt = game.timeWhen(3, [&] { return draggable("Milk"); });
    EXPECT_NEAR(draggableAt - started, 2.0, kTolerance);
    expectNear(game.find("Jug").position(), kJugStand, "jug");
    expectNear(game.find("Milk").position(), kMilkStand, "milk");

    // Held, the milk opens the jug's lid; dropped where nothing takes it, it
    // hops home, the lid closes and the milk stays draggable.
    engine::Object& milk = game.find("Milk");
    const engine::Vec2 from = game::testing::screenOf(game.eng, milk.position());
    engine::Vec2 at = from;
    // Touches are sent by hand here because the finger has to stay down while the lid is checked.
    game.eng.input().touchDown(0, at);
    game.eng.step(levels_test::kFrame);
    game::testing::slideFinger(game.eng, at, game::testing::screenOf(game.eng, {6, -2, 0}), 8, [] {});
    // The finger is still down during this wait, so the lid is seen fully open at 80 degrees
    // before the release starts it closing.
    game.stepSeconds(1.2);
    EXPECT_NEAR(game.find("jugcap").eulerAngles().z, 80, 1e-3);
    game.eng.input().touchUp(0, at);
    game.stepSeconds(1.2);
    EXPECT_NEAR(game.find("jugcap").eulerAngles().z, 0, 1e-3);
    expectNear(milk.position(), kMilkStand, "milk at home");
    EXPECT_TRUE(draggable("Milk"));
    EXPECT_EQ(logCount("milk hitMilk"), 0);
}

TEST_F(ShakeLevelTest, TheMilkPoursAndTheGridMovesSixSecondsAfterItLands) {
    const double landed = pourMilk();
    ASSERT_GT(landed, 0);
    engine::Object& milk = game.find("Milk");
    EXPECT_EQ(logCount("milk hitMilk"), 1);
    EXPECT_FALSE(draggable("Milk"));
    // With its collider gone, the milk can't touch the jug a second time; the count at the end of
    // this test confirms a single landing.
    EXPECT_EQ(milk.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(milk.getComponent<engine::Sprite>()->sortOrder, 0);
    expectNear(milk.localPosition(), {-3.59f, 2.39f, 0}, "milk over the jug");
    EXPECT_TRUE(shown("milk-in-jug"));

    const double streamAt = game.timeWhen(2, [&] { return playing("milkpar"); });
    EXPECT_NEAR(streamAt - landed, 1.0, kTolerance);
    EXPECT_NEAR(milk.eulerAngles().z, 80, 1e-3) << "tipped over the jug";
    EXPECT_NEAR(game.find("jugcap").eulerAngles().z, 80, 1e-3) << "the lid stays open while it pours";
    const double streamEnd = game.timeWhen(4, [&] { return !playing("milkpar"); });
    EXPECT_NEAR(streamEnd - landed, 4.0, kTolerance);
    EXPECT_LT(game.find("milkmask").position().y, 5.0f) << "the milk goes on rising";

    // Read about 4 s after the landing, while the grid is still waiting. Any later difference in
    // height then marks the first frame of its move.
    const float gridStart = game.find("Grid").position().y;
    const double gridMoves = game.timeWhen(3, [&] { return game.find("Grid").position().y != gridStart; });
    EXPECT_NEAR(gridMoves - landed, 6.0, kTolerance);
    EXPECT_NEAR(milk.eulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(milk.position().x, 9.82, 1e-3);
    EXPECT_NEAR(game.find("jugcap").eulerAngles().z, 0, 1e-3);

    // The mask climbs to y = 5.17; the 1e-4 allows for float rounding in the last step of the
    // move. The stream stops at 4 s and the mask arrives at 7 s.
    const double maskUp = game.timeWhen(2, [&] { return game.find("milkmask").position().y >= 5.17f - 1e-4f; });
    EXPECT_NEAR(maskUp - landed, 7.0, kTolerance) << "three seconds after the stream stopped";
    EXPECT_NEAR(game.find("milkmask").position().x, -4.814, 1e-3);
    EXPECT_EQ(logCount("milk hit"), 1) << "the milk lands once";
}

// Once the grid is up the jug takes nothing: its collider, body and drop
// target are gone, long before it can be carried itself.
TEST_F(ShakeLevelTest, AfterTheGridIntroTheJugTakesNoMoreDrops) {
    pourMilk();
    engine::Object& jug = game.find("Jug");
    ASSERT_NE(jug.findComponent<game::JugTriger>(), nullptr);
    // Stops just short of the 6 s at which the grid starts to move, to show that the drop target
    // is still there until then.
    game.stepSeconds(5.9);
    EXPECT_NE(jug.findComponent<game::JugTriger>(), nullptr) << "not before the grid is up";
    const double freed = game.timeWhen(6, [&] { return jug.findComponent<game::JugTriger>() == nullptr; });
    ASSERT_GT(freed, 0);
    EXPECT_TRUE(game.find("Grid").findChild("Button5")->getComponent<game::TapButton>()->enabled());
    EXPECT_EQ(jug.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(jug.findComponent<engine::Rigidbody>(), nullptr);

    engine::Object& carton = game.eng.scene().createObject("Second Milk");
    carton.setTag("milk");
    carton.setPosition({6, -3, 0});
    carton.addComponent<engine::Sprite>();
    carton.addComponent<engine::BoxCollider>();
    carton.addComponent<engine::Rigidbody>();
    game.eng.step(levels_test::kFrame);
    carton.setPosition(kJugStand);
    game.stepSeconds(0.5);
    // The landing message ends with the name of the object that landed, so this line would appear
    // if the jug had taken the second carton.
    EXPECT_EQ(logCount("milk hitSecond Milk"), 0);
    expectNear(carton.position(), kJugStand, "the carton lies where it was put");
    EXPECT_EQ(logCount("milk hit"), 1);
}

TEST_F(ShakeLevelTest, AFruitTapStoresShakeTypeAndShowsThatFruitInTheJug) {
    gridUp();
    // Starts from a value other than the expected 3, so the wait below can end only when the tap
    // has stored the new choice.
    game.eng.prefs().setInt("ShakeType", 1);
    // Fruit 3 by the button spacing: 2 * 3 - 7 = -1.
    const engine::Vec2 at = game::testing::screenOf(game.eng, {-1, -2.44f, -2});
    game.eng.input().touchDown(0, at);
    engine::testkit::stepFrames(game.eng, 3);
    game.eng.input().touchUp(0, at);
    const double chosen = game.timeWhen(2, [&] { return game.eng.prefs().getInt("ShakeType", 1) == 3; });
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(game.level().SelectFruitNo, 3);
    EXPECT_EQ(game.find("Jug/Fruit").getComponent<engine::Sprite>()->picture.name, "f3");
    expectNear(game.find("taskcomplt").position(), game.find("Jug/Fruit").position(), "the burst");
    EXPECT_TRUE(playing("taskcomplt"));

    // The grid hides from the fifth button down, after the half second.
    const double fifthOff = game.timeWhen(
        1, [&] { return !game.find("Grid").findChild("Button5")->getComponent<game::TapButton>()->enabled(); });
    EXPECT_NEAR(fifthOff - chosen, 0.5, kTolerance);
    EXPECT_FALSE(switchTappable());
    // A second fruit while the grid hides changes nothing.
    game.tapAt({-5, -2.44f, -2});
    const double switchReady = game.timeWhen(4, [&] { return switchTappable(); });
    // The grid waits 0.5 s before hiding, and the remaining steps bring the total to 3.5 s after
    // the choice.
    EXPECT_NEAR(switchReady - chosen, 0.5 + 1.5 + 0.5 + 1.0, kTolerance);
    EXPECT_NE(game.find("btnoff").findComponent<game::SimpleScale>(), nullptr) << "the switch pulses";
    EXPECT_EQ(game.eng.prefs().getInt("ShakeType", 0), 3);
    EXPECT_EQ(game.find("Jug/Fruit").getComponent<engine::Sprite>()->picture.name, "f3");
}

TEST_F(ShakeLevelTest, TheSwitchWorksOnceAndTheBlenderRunsFourAndAHalfSeconds) {
    chooseFruit(4);
    ASSERT_TRUE(switchTappable());
    const engine::Vec2 at = game::testing::screenOf(game.eng, game.find("btnoff").position());
    game.eng.input().touchDown(0, at);
    engine::testkit::stepFrames(game.eng, 3);
    game.eng.input().touchUp(0, at);
    // The blender's sound stands for the whole run: its start and stop are the times the 4.5 s are
    // measured between.
    auto blending = [&] { return game.find("blender").getComponent<engine::SoundSource>()->isPlaying(); };
    const double switchedOn = game.timeWhen(1, blending);
    ASSERT_GT(switchedOn, 0);
    EXPECT_TRUE(mixer(4).enabled());
    for (int other : {1, 2, 3, 5}) EXPECT_FALSE(mixer(other).enabled()) << other;
    EXPECT_EQ(logCount("animNo::Mix 4"), 1);
    EXPECT_TRUE(shown("btnon"));
    EXPECT_FALSE(shown("btnoff"));
    EXPECT_FALSE(switchTappable());
    game.stepSeconds(0.3);
    EXPECT_NE(game.find("Jug/Mix 4").eulerAngles().z, 0) << "it whirls";

    // Tapped again while it runs, and after: nothing.
    tapSwitch();
    const double reset = game.timeWhen(5, [&] { return logCount("reset") == 1; });
    EXPECT_NEAR(reset - switchedOn, 4.5, kTolerance);
    EXPECT_FALSE(blending());
    EXPECT_FALSE(mixer(4).enabled());
    EXPECT_FALSE(shown("btnon"));
    EXPECT_TRUE(shown("btnoff"));
    EXPECT_FALSE(switchTappable()) << "shown again, but it works no more";
    // The mixer's animator is off by now, so an angle that is exactly equal after 0.3 s shows that
    // nothing else turns it.
    const float frozen = game.find("Jug/Mix 4").eulerAngles().z;
    game.stepSeconds(0.3);
    EXPECT_EQ(game.find("Jug/Mix 4").eulerAngles().z, frozen) << "the whirl stops where it is";

    tapSwitch();
    game.stepSeconds(1);
    // The switch has been tapped three times by now, and the sound has still played just once.
    EXPECT_EQ(clipCount("sizzle"), 1);
    EXPECT_EQ(logCount("animNo::Mix 4"), 1);
    EXPECT_FALSE(mixer(4).enabled());
}

TEST_F(ShakeLevelTest, TheGlassComesInAfterTheBlendingAndThenTheJugCanBeCarried) {
    chooseFruit(2);
    tapSwitch();
    const double reset = game.timeWhen(5, [&] { return logCount("reset") == 1; });
    EXPECT_FALSE(draggable("Jug"));
    const double jugReady = game.timeWhen(2, [&] { return draggable("Jug"); });
    EXPECT_NEAR(jugReady - reset, 1.0, kTolerance);
    expectNear(game.find("Glass").position(), kGlassStand, "the glass");
    EXPECT_NE(game.find("Jug").findComponent<game::SimpleScale>(), nullptr) << "the jug pulses";
    // The handle's collider is as large as the jug's first one.
    const auto* box = game.find("Jug").findComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The jug's first collider was removed once the grid was up, so this is a new one, compared
    // exactly. Around the jug's centre it spans -1.2 to 1.2 across and -1.5 to 1.7 upwards.
    EXPECT_EQ(box->size, (engine::Vec3{2.4f, 3.2f, 1}));
    EXPECT_EQ(box->center, (engine::Vec3{0, 0.1f, 0}));

    // Dropped where nothing takes it, it hops home and can be carried again.
    game.drag(game.find("Jug"), {-7, 3, 0});
    game.stepSeconds(1);
    expectNear(game.find("Jug").position(), kJugStand, "the jug at home");
    EXPECT_TRUE(draggable("Jug"));
    EXPECT_EQ(logCount("jug hit"), 0);
}

TEST_F(ShakeLevelTest, TheJugPoursTheChosenShakeAndTheGlassJumpsOntoTheTrayAndRingsTheBellOnce) {
    blended(3);
    // Coins and cheers are taken as a base before the drag, so the checks below measure only what
    // the pouring adds.
    const int coins = game::ScoreHandling::instance->MainScore;
    const int cheers = clipCount("yay");
    engine::Object& jug = game.find("Jug");
    // Dropped a little off the glass's centre at (0, -0.74), so the jug must be moved to its
    // pouring place and not just left where it fell.
    const double landed = game.drag(jug, {0.3f, -0.2f, 0}, [&] { return logCount("jug hit") == 1; });
    ASSERT_GT(landed, 0);
    EXPECT_EQ(logCount("milk hitJug"), 1);
    expectNear(jug.localPosition(), {-1.78f, 1.58f, 0}, "the jug over the glass");
    EXPECT_EQ(jug.getComponent<engine::Sprite>()->sortOrder, 5);
    EXPECT_FALSE(draggable("Jug"));
    EXPECT_EQ(jug.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(game.find("Glass/Shake").getComponent<engine::Sprite>()->picture.name, "s3");
    EXPECT_EQ(logCount("animNo::s3"), 1);
    EXPECT_EQ(clipCount("yay"), cheers + 2) << "a cheer at the press and one at the landing";

    const double streamAt = game.timeWhen(2, [&] { return playing("Pour 3"); });
    EXPECT_NEAR(streamAt - landed, 1.0, kTolerance);
    EXPECT_EQ(logCount("GlassShakNo::Pour 3"), 1);
    // The engine may report a turn of -20 degrees as 340; the remainder by 360 brings both to -20.
    EXPECT_NEAR(degreesAround0(jug.eulerAngles().z), -20, 1e-3);
    const double streamEnd = game.timeWhen(4, [&] { return !playing("Pour 3"); });
    EXPECT_NEAR(streamEnd - landed, 4.0, kTolerance);
    const double burst = game.timeWhen(1, [&] { return playing("taskcomplt"); });
    EXPECT_NEAR(burst - landed, 4.3, kTolerance);
    expectNear(game.find("taskcomplt").position(), kGlassStand, "the burst at the glass");

    game.stepSeconds(2.1);
    EXPECT_NEAR(jug.position().x, 9.82, 1e-3) << "the jug has left";
    EXPECT_FALSE(jug.activeSelf()) << "and is put away, not left peeking in at the edge";
    EXPECT_NEAR(jug.eulerAngles().z, 0, 1e-3);
    // By now nearly 9 s have passed since the landing: the shake has risen, the glass has jumped,
    // the coins are paid and the bell has arrived.
    game.stepSeconds(2.5);
    expectNear(game.find("glassmask").position(), {-0.2f, 4.76f, 0}, "the shake has risen");
    expectNear(game.find("Glass").localPosition(), {4.99f, 0, 0}, "the glass on the tray");
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    EXPECT_NEAR(game.find("BellParent").localPosition().y, 0, 1e-3) << "the bell has come";
    EXPECT_EQ(logCount("jug hit"), 1);

    // Whatever the finger does now, nothing pays again.
    game.drag(jug, {0, -0.7f, 0});
    game.stepSeconds(3);
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    EXPECT_EQ(logCount("jug hit"), 1);
}

TEST_F(ShakeLevelTest, TheBellKeepsTheSecondShakeTablesOrder) {
    blended(5);
    // Set after the blending and before the bell, so the check at the end shows that leaving for
    // "Selection" does not overwrite it.
    game::GameManager::Instance().ActiveChars = 8;
    game.drag(game.find("Jug"), kGlassStand);
    // Covers the pouring, the jump onto the tray and the bell's arrival, so the tap below finds
    // the bell in place.
    game.stepSeconds(9);
    game.tapAt(game.find("BellParent").position());
    game.stepSeconds(1.2);
    EXPECT_EQ(game.eng.sceneName(), "Selection");
    EXPECT_EQ(game::GameManager::Instance().ActiveChars, 8);
    EXPECT_EQ(game.eng.prefs().getInt("ShakeType", 0), 5);
}


// A second finger taps the switch while the first, which pressed it, has slid
// off; the first then slides back and lifts on it. The blender runs once.
TEST_F(ShakeLevelTest, TwoFingersOnTheSwitchRunTheBlenderOnce) {
    chooseFruit(3);
    ASSERT_TRUE(switchTappable());
    levels_test::twoFingerTap(game.eng, game.find("btnoff").position());
    // Longer than one 4.5 s run, so a second start would show as an extra "animNo::Mix 3", "reset"
    // or "sizzle".
    game.stepSeconds(8);
    EXPECT_EQ(logCount("animNo::Mix 3"), 1);
    EXPECT_EQ(logCount("reset"), 1) << "one blending, one reset";
    EXPECT_EQ(clipCount("sizzle"), 1) << "the blender sound, once";
}

}  // namespace
