// The pasta level step by step on the miniature kitchen, with real touches:
// the jug on the pan, the boiling, the pasta on the plate and the sauce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "coins/ScoreHandling.h"
#include "effects/SimpleScale.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/PastaKitchen.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using levels_test::PastaGame;

// A step asked for in one frame shows from the next frame on.
constexpr double kTolerance = 2.5 / 60.0;
// World places, used both as drop targets for the finger and as the resting places the tests
// expect. The raw pasta waits straight above the pan, at the same x and 0.65 higher.
const engine::Vec3 kPanPlace = {-0.14f, 0.89f, 0};
const engine::Vec3 kPlatePlace = {4.73f, -0.33f, 0};
const engine::Vec3 kRawPastaPlace = {-0.14f, 1.54f, 0};

// A turn about z in degrees, from 0 up to 360.
float turnOf(const engine::Object& o) { return std::fmod(std::fmod(o.eulerAngles().z, 360.0f) + 360.0f, 360.0f); }

// Compares x and y only and ignores z, so a difference in depth does not fail a check of place.
bool near(engine::Vec3 a, engine::Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

// Something the level does, and when it should happen, counted from a
// moment of the child's.
struct Moment {
    // The condition is asked once a frame until it first holds and not again after that. It may
    // keep a flag between calls, which is how a later moment such as "the stream stops" can tell
    // stopped from not yet started.
    const char* what;
    double seconds;
    std::function<bool()> holds;
};

// Drives one pasta kitchen through its stages. The helpers form a chain, each running the one
// before it: jugOnPan, stoveReady, pastaCooked, pastaOnPlate, chooseSauce. A test calls just the
// last stage it needs, since jugOnPan opens the level and must run once.
class PastaLevelTest : public ::testing::Test {
protected:
    // The game manager is shared by all tests in the process, so each one starts from 0 and leaves
    // 0 behind, even the test that sets 6.
    void SetUp() override { game::GameManager::Instance().ActiveChars = 0; }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    long logged(const std::string& line) const { return std::count(log.lines().begin(), log.lines().end(), line); }
    engine::Object& find(const char* name) { return game.find(name); }
    bool draggable(const char* name) { return find(name).findComponent<game::dg>() != nullptr; }
    engine::Sprite& sprite(const char* name) { return *find(name).getComponent<engine::Sprite>(); }
    bool flowing(const char* name) { return find(name).getComponent<engine::ParticleEmitter>()->isPlaying(); }
    bool switchTappable() { return find("stove-button-on").getComponent<game::TapButton>()->enabled(); }
    bool fireBurning() { return find("Fire").getComponent<engine::Animator>()->enabled(); }
    bool frying() { return find("frying").getComponent<engine::SoundSource>()->isPlaying(); }
    // The sauce button of choice k where the grid stands when it is up.
    engine::Vec3 sauceButton(int k) { return {static_cast<float>(2 * k - 8), -2.44f, 0}; }

    // Walks the frames from now until limit seconds after start (a game time
    // not after now), and checks that each moment first holds at its time
    // after the start.
    void expectTimeline(double start, const std::vector<Moment>& moments, double limit) {
        // -1 stands for a moment that has not held yet. One that stays there fails its check,
        // because the expected times are 0 or later and the tolerance is far below a second.
        std::vector<double> first(moments.size(), -1);
        // Asks the conditions in list order, so a flag set by an earlier moment is already up to
        // date when a later one reads it in the same frame.
        const auto look = [&] {
            for (std::size_t i = 0; i < moments.size(); ++i)
                if (first[i] < 0 && moments[i].holds()) first[i] = game.now() - start;
        };
        // Looks once before stepping, so a moment that holds already, such as the fire burning at
        // 0 s, gets its true time and not that of the next frame.
        look();
        while (game.now() - start < limit) {
            game.eng.step(levels_test::kFrame);
            look();
        }
        for (std::size_t i = 0; i < moments.size(); ++i)
            EXPECT_NEAR(first[i], moments[i].seconds, kTolerance) << moments[i].what;
    }

    // The level opens and the jug, draggable, is carried onto the pan. The
    // game time of the drop, before the finger lifts.
    double jugOnPan() {
        game.open();
        // The jug can be carried 1 s after the start, so 1.5 s leaves half a second to spare.
        game.stepSeconds(1.5);
        const double landed = game.drag(find("Jug"), kPanPlace, [&] { return logged("pan hit") == 1; });
        EXPECT_GT(landed, 0);
        // The landing must lie at least one frame before the end of the drag. Half a frame is the
        // margin, so rounding in the summed frame times cannot decide the result.
        EXPECT_LT(landed, game.now() - levels_test::kFrame / 2) << "taken before the finger lifts";
        return landed;
    }
    void stoveReady() {
        const double landed = jugOnPan();
        // The switch can be tapped 7.0 s after the landing. Subtracting the present time allows
        // for the frames the drag has already used since then, so the wait ends at 7.2 s however
        // long the finger stayed down.
        game.stepSeconds(landed + 7.2 - game.now());
    }
    // A child's tap on the stove switch: the game time of the frame the fire
    // starts in, or -1 when it does not start (within half a second).
    double tapSwitch() {
        // With the fire already burning, the wait below would succeed at its first frame and look
        // as if this tap had lit it. So the tap is made and -1 returned at once.
        if (fireBurning()) {
            game.tapAt(find("stove-button-on").position());
            return -1;
        }
        const engine::Vec2 at = game::testing::screenOf(game.eng, find("stove-button-on").position());
        game.eng.input().touchDown(0, at);
        engine::testkit::stepFrames(game.eng, 3);
        game.eng.input().touchUp(0, at);
        return game.timeWhen(0.5, [&] { return fireBurning(); });
    }
    void pastaCooked() {
        stoveReady();
        tapSwitch();
        // The pasta is handed over 6.5 s after the fire starts, so it can be dragged here,
        // although it goes on fading in until 10 s.
        game.stepSeconds(7);
    }
    double pastaOnPlate() {
        pastaCooked();
        // Pan and plate log the same line. The jug's landing was the first, so the second is the
        // pasta on the plate.
        return game.drag(find("Cooked Pasta"), kPlatePlace, [&] { return logged("pan hit") == 2; });
    }
    // The grid is up with every button on; sauce k is tapped.
    void chooseSauce(int k) {
        pastaOnPlate();
        // The last of the seven buttons comes on 1.2 + 6 * 0.5 = 4.2 s after the plating, so after
        // 5 s any sauce can be tapped.
        game.stepSeconds(5);
        game.tapAt(sauceButton(k));
    }

    // Comes before the game so that it is built first and destroyed last, and catches the lines
    // logged while the game is built.
    engine::testkit::LogCapture log;
    PastaGame game;
};

TEST_F(PastaLevelTest, TheJugAndPanJumpInAndTheJugCanBeCarriedAfterOneSecond) {
    game.open();
    const double opened = game.now();
    EXPECT_EQ(game::testing::playedClips(game.eng), (std::vector<std::string>{"whoosh", "splash"}))
        << "\"show\" and \"hide\" as the level starts";
    // Just short of the full second: the jug must not be draggable yet, which also makes the next
    // wait find the first frame in which it is.
    game.stepSeconds(0.9);
    EXPECT_FALSE(draggable("Jug"));
    const double ready = game.timeWhen(1, [&] { return draggable("Jug"); });
    EXPECT_NEAR(ready - opened, 1.0, kTolerance);
    EXPECT_NE(find("Jug").findComponent<game::SimpleScale>(), nullptr) << "the jug pulses";
    game.stepSeconds(0.1);
    EXPECT_TRUE(near(find("Jug").localPosition(), {-5.01f, -0.06f, 0}));
    EXPECT_TRUE(near(find("Pan").localPosition(), kPanPlace));
    // The place the jug hops back to after a missed drop. It has to be the stand and not a point
    // on the way in.
    EXPECT_TRUE(near(find("Jug").getComponent<game::dg>()->myPos, {-5.01f, -0.06f, 0})) << "home is the stand";
}

TEST_F(PastaLevelTest, TheJugPoursAndTheRawPastaComesOverThePanBySevenSeconds) {
    const double landed = jugOnPan();
    engine::Object& jug = find("Jug");
    EXPECT_TRUE(near(jug.localPosition(), {-2, 1.45f, 0})) << "the jug is at its pouring place at once";
    // Both flags stay true once set. Without them "the stream stops" and "the jug tilts back"
    // would hold at the very start, or during the first tilt, when the stream is still off and the
    // jug turns through the same angles.
    bool flowed = false, tilted = false;
    const auto tilt = [&] { return turnOf(jug); };
    // turnOf gives angles from 0 up to 360, so a tilt of -40 reads as 320. A jug just starting to
    // tilt reads a little under 360, while one at rest reads 0; that is why the first condition
    // asks for more than 300 as well as less than 359.99.
    expectTimeline(
        landed,
        {
            {"the jug starts to tilt", 0.5, [&] { return tilt() > 300 && tilt() < 359.99f; }},
            {"the jug is tilted to -40", 1.5, [&] { return tilted = tilted || std::fabs(tilt() - 320) < 1e-3f; }},
            {"the stream flows", 1.5, [&] { return flowed = flowed || flowing("waterpar"); }},
            {"the water starts to show", 2.5, [&] { return sprite("Water").alpha() > 0; }},
            {"the pan is full", 3.5, [&] { return sprite("Water").alpha() >= 1; }},
            {"the stream stops", 4.0, [&] { return flowed && !flowing("waterpar"); }},
            {"the jug tilts back", 4.0, [&] { return tilted && tilt() > 320.01f && tilt() < 359.99f; }},
            {"the jug starts to leave", 5.0, [&] { return jug.position().x < -2.001f; }},
            {"the jug has gone", 6.0,
             [&] {
                 return near(jug.position(), {-10.24f, 0.99f, 0});
             }},
            {"the raw pasta moves in", 6.0, [&] { return find("Raw Pasta").position().y < 7.499f; }},
            {"the raw pasta is over the pan", 7.0, [&] { return near(find("Raw Pasta").position(), kRawPastaPlace); }},
            {"the switch can be tapped", 7.0, [&] { return switchTappable(); }},
            {"the switch pulses", 7.0, [&] { return find("stove-button-on").findComponent<game::SimpleScale>(); }},
        },
        7.5);
    EXPECT_FALSE(fireBurning()) << "nothing boils before the tap";
}

TEST_F(PastaLevelTest, TheStoveBoilsThePastaAndHandsItOverAtSixAndAHalfSeconds) {
    stoveReady();
    const double lit = tapSwitch();
    ASSERT_GT(lit, 0);
    engine::Object& cooked = find("Cooked Pasta");
    // The size in the frame the fire starts, kept to show after the timeline that the pulse
    // stopped there and did not spring back to a resting size.
    const engine::Vec3 switchSize = find("stove-button-on").localScale();
    // The steps overlap: the water fades from 1 to 6 s, while the cooked pasta fades in and the
    // raw pasta sinks from 1 to 10 s. The hand-over at 6.5 s falls in between, so the child can
    // carry the pasta before it is fully opaque.
    expectTimeline(lit,
                   {
                       {"the fire burns and the pan boils", 0, [&] { return fireBurning() && frying(); }},
                       {"the cooked pasta starts to show", 1, [&] { return sprite("Cooked Pasta").alpha() > 0; }},
                       {"the water starts to boil away", 1, [&] { return sprite("Water").alpha() < 1; }},
                       {"the raw pasta starts to sink", 1, [&] { return find("Raw Pasta").position().y < 1.539f; }},
                       {"the water has boiled away", 6, [&] { return sprite("Water").alpha() <= 0; }},
                       {"the switch shows its off picture", 6, [&] { return sprite("stove-button-off").visible(); }},
                       {"the stove is reset", 6.5, [&] { return logged("reset") == 1; }},
                       {"the fire is out and quiet", 6.5, [&] { return !fireBurning() && !frying(); }},
                       {"the pasta can be carried, still fading in", 6.5,
                        [&] { return draggable("Cooked Pasta") && sprite("Cooked Pasta").alpha() < 1; }},
                       {"the plate is in place", 7.5, [&] { return near(find("plate-big").position(), kPlatePlace); }},
                       {"the cooked pasta is all there", 10, [&] { return sprite("Cooked Pasta").alpha() >= 1; }},
                       {"the raw pasta has sunk", 10,
                        [&] {
                            return near(find("Raw Pasta").localPosition(), {-0.14f, -8.7f, 0});
                        }},
                   },
                   10.5);
    EXPECT_TRUE(sprite("Fire").cleared()) << "the fire shows nothing";
    EXPECT_TRUE(sprite("stove-button-on").visible());
    EXPECT_FALSE(sprite("stove-button-off").visible());
    EXPECT_FALSE(switchTappable()) << "the stove is used once";
    EXPECT_EQ(find("stove-button-on").localScale(), switchSize) << "the pulse stopped where it was";
    EXPECT_NE(cooked.findComponent<game::SimpleScale>(), nullptr);
    EXPECT_TRUE(cooked.getComponent<engine::BoxCollider>()->enabled()) << "it can be touched";
    EXPECT_EQ(logged("reset"), 1);
}

// As the meat level's stove, this one once stayed tappable while the pasta
// boiled: a second tap started the boiling over and, 6.5 s later, made the
// pasta draggable again wherever it lay, even on the plate. It works once.
TEST_F(PastaLevelTest, TheStoveSwitchWorksOnceWhateverTheFingerDoes) {
    const double landed = jugOnPan();
    // Well before 7 s, while the stream is still running, so the switch is shown but not yet on.
    game.stepSeconds(landed + 3 - game.now());
    EXPECT_LT(tapSwitch(), 0) << "tapped while the jug pours, the switch does nothing";
    // The failed tap used up frames of its own, so the wait is again counted from the landing, to
    // 7.2 s.
    game.stepSeconds(landed + 7.2 - game.now());

    ASSERT_GT(tapSwitch(), 0);
    EXPECT_FALSE(switchTappable()) << "off at the tap";
    // The waits add up to 5.5 s, so these taps fall roughly 1, 3 and 5.5 s into the boiling, all
    // before the reset at 6.5 s.
    for (const double wait : {1.0, 2.0, 2.5}) {
        game.stepSeconds(wait);
        tapSwitch();
    }
    game.stepSeconds(2);
    engine::Object& cooked = find("Cooked Pasta");
    ASSERT_TRUE(draggable("Cooked Pasta"));
    // Components can be added twice to one object, so finding one is not enough: a second
    // hand-over would show here as two.
    EXPECT_EQ(cooked.findComponents<game::dg>().size(), 1u);
    EXPECT_EQ(cooked.findComponents<game::SimpleScale>().size(), 1u);
    // One more tap after the reset. The fire is out by now, so this one goes through the timed
    // path of tapSwitch and would light it again if the switch still answered.
    tapSwitch();

    game.drag(cooked, kPlatePlace);
    EXPECT_EQ(logged("pan hit"), 2);
    // Long enough for another whole boiling of 6.5 s and its reset, which would make the plated
    // pasta draggable again.
    game.stepSeconds(12);
    EXPECT_EQ(logged("reset"), 1) << "one boiling, one reset";
    EXPECT_FALSE(draggable("Cooked Pasta")) << "the plated pasta stays on the plate";
    EXPECT_FALSE(sprite("Cooked Pasta").visible());
    EXPECT_FALSE(fireBurning());
    EXPECT_FALSE(frying());
    EXPECT_TRUE(sprite("Fire").cleared());
}

TEST_F(PastaLevelTest, ThePanAndThePlateEachTakeOneDropAndAnythingElseHopsHome) {
    game.open();
    game.stepSeconds(1.5);
    // The log line is "milk hit" followed by the name of the object that touched. The cooked pasta
    // lies over the pan from the start, and that contact must not count.
    EXPECT_EQ(logged("milk hitCooked Pasta"), 0) << "the pasta waiting in the pan is no drop";
    engine::Object& jug = find("Jug");
    game.drag(jug, {-5, 3.5f, 0});
    game.stepSeconds(1);
    EXPECT_TRUE(near(jug.localPosition(), {-5.01f, -0.06f, 0})) << "dropped beside the pan, the jug hops home";
    EXPECT_TRUE(draggable("Jug"));

    game.drag(jug, kPanPlace);
    EXPECT_EQ(logged("pan hit"), 1);
    engine::Object& pan = find("Pan");
    // With its collider and body gone the pan cannot be touched by anything more, which is what
    // limits it to one drop.
    EXPECT_EQ(pan.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(pan.findComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(draggable("Jug"));
    EXPECT_EQ(jug.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(jug.findComponent<game::SimpleScale>(), nullptr);

    // A second jug on the pan, and the cooked pasta on the pan: no second drop.
    engine::Object& spare = game.eng.scene().createObject("Spare Jug");
    // Tag, collider and body are what a real jug brings to the pan, so only the pan's own state
    // can turn this one away.
    spare.setTag("jug");
    spare.addComponent<engine::BoxCollider>();
    spare.addComponent<engine::Rigidbody>();
    spare.setPosition(kPanPlace);
    game.stepSeconds(7.5);
    tapSwitch();
    game.stepSeconds(7);
    engine::Object& cooked = find("Cooked Pasta");
    game.drag(cooked, {2, 3.5f, 0});
    game.stepSeconds(1);
    EXPECT_TRUE(near(cooked.localPosition(), {-0.14f, 1.5f, 0})) << "dropped beside the plate, it hops into the pan";
    EXPECT_TRUE(draggable("Cooked Pasta"));
    // Still 1 after the spare jug lay on the pan through the whole boiling and the cooked pasta
    // hopped back into it.
    EXPECT_EQ(logged("pan hit"), 1);

    game.drag(cooked, kPlatePlace);
    EXPECT_EQ(logged("pan hit"), 2);
    engine::Object& plate = find("plate-big");
    EXPECT_EQ(plate.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(plate.findComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(sprite("Cooked Pasta").visible());
    EXPECT_FALSE(draggable("Cooked Pasta"));
    EXPECT_EQ(cooked.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(cooked.findComponent<game::SimpleScale>(), nullptr);
    EXPECT_TRUE(sprite("pasta").visible()) << "plated";

    // The same object now poses as cooked pasta, to show that the plate takes no second drop
    // either.
    spare.setTag("readypasta");
    spare.setPosition(kPlatePlace);
    game.stepSeconds(2.4);
    EXPECT_EQ(logged("pan hit"), 2);
    EXPECT_EQ(logged("milk hitSpare Jug"), 0);
    EXPECT_TRUE(near(find("Grid").position(), {0, -2.44f, 0})) << "the sauce grid came up";
}

TEST_F(PastaLevelTest, TheSauceButtonsGrowToTheLevelsSizeAndAreTappableOneByOne) {
    pastaOnPlate();
    const double plated = game.now();
    for (int k = 1; k <= 7; ++k) {
        // Each wait goes on from where the last one ended, so the buttons must come on in order;
        // one that was early would be seen too late and miss its time.
        const double on = game.timeWhen(
            3, [&] { return game.find("Grid").child(k - 1)->getComponent<game::TapButton>()->enabled(); });
        // Half a second apart: sauce 1 at 1.2 s, sauce 4 at 2.7 s and sauce 7 at 4.2 s.
        EXPECT_NEAR(on - plated, 1.2 + 0.5 * (k - 1), kTolerance) << "sauce " << k;
    }
    // The last button is tappable before it has finished growing, so its size is read only after
    // this wait.
    game.stepSeconds(1.1);
    for (int k = 1; k <= 7; ++k) {
        const engine::Vec3 size = game.find("Grid").child(k - 1)->localScale();
        EXPECT_NEAR(size.x, 0.78757, 1e-4) << "sauce " << k;
        EXPECT_NEAR(size.y, 0.78757, 1e-4) << "sauce " << k;
    }
}

// Takes over the whole pasta fixture and adds the sauce number as the parameter.
class PastaSauceTest : public PastaLevelTest, public ::testing::WithParamInterface<int> {};

// The choice number picks the bottle, the sauce and the stream itself, and
// the bottle starts from where its button stood.
TEST_P(PastaSauceTest, TheChosenSaucePicksItsBottleItsLayerAndItsStream) {
    const int k = GetParam();
    chooseSauce(k);
    EXPECT_EQ(game.eng.prefs().getInt("LayerType", 0), k) << "written at the tap";
    engine::Object& bottle = find("Bottle");
    EXPECT_EQ(sprite("Bottle").picture.name, "b" + std::to_string(k));
    EXPECT_EQ(sprite("Sauce").picture.name, "s" + std::to_string(k));
    // Both are local positions, so the bottle's parent and the grid have to stand at the same
    // place for the bottle to appear where the button was.
    EXPECT_TRUE(near(bottle.localPosition(), find("Grid").child(k - 1)->localPosition()));
    EXPECT_FALSE(sprite("Bottle").visible());

    // By now the bottle is shown and turned over, and its stream is still running, so exactly one
    // of the seven must flow.
    game.stepSeconds(5);
    for (int stream = 1; stream <= 7; ++stream)
        EXPECT_EQ(bottle.child(stream - 1)->getComponent<engine::ParticleEmitter>()->isPlaying(), stream == k)
            << "stream " << stream;
}

// Both ends and the middle of the seven sauces, which would show a number shifted by one in the
// pictures or the streams.
INSTANTIATE_TEST_SUITE_P(FirstMiddleAndLast, PastaSauceTest, ::testing::Values(1, 4, 7));

TEST_F(PastaLevelTest, TheBottlePoursTheSauceAndTheBellPaysOnce) {
    // A customer other than the fixture's 0, so the check at the end can tell a kept order from
    // one that was given up, which leaves 0.
    game::GameManager::Instance().ActiveChars = 6;
    chooseSauce(3);
    game.tapAt(sauceButton(5));
    EXPECT_EQ(game.eng.prefs().getInt("LayerType", 0), 3) << "a second tap while the grid hides changes nothing";
    const int coins = game::ScoreHandling::instance->MainScore;
    engine::Object& bottle = find("Bottle");
    // The timeline counts from the frame the bottle appears and not from the tap, so the time the
    // grid takes to hide does not enter into it.
    const double shown = game.timeWhen(4, [&] { return sprite("Bottle").visible(); });
    ASSERT_GT(shown, 0);
    bool flowed = false;
    // The stream runs from 1 to 8.2 s and the bottle slides from 1.2 to 7.2 s, so sauce flows
    // before, during and after the slide. The coins come 2 s after the stream stops and the bell a
    // second later.
    expectTimeline(
        shown,
        {
            {"the bottle is upside down", 1, [&] { return std::fabs(turnOf(bottle) - 180) < 1e-3f; }},
            {"the sauce flows", 1, [&] { return flowed = flowed || flowing("Stream 3"); }},
            {"the bottle starts to slide", 1.2, [&] { return bottle.position().x > 4.2201f; }},
            {"the sauce starts to show", 1.2, [&] { return sprite("Sauce").alpha() > 0; }},
            {"the bottle has slid along", 7.2,
             [&] {
                 return near(bottle.position(), {5.3f, 1.38f, 0});
             }},
            {"the stream stops and the bottle hides", 8.2,
             [&] { return flowed && !flowing("Stream 3") && !sprite("Bottle").visible(); }},
            {"the dish's coins are paid", 10.2, [&] { return game::ScoreHandling::instance->MainScore == coins + 10; }},
            {"the bell has come", 11.2,
             [&] {
                 return near(find("BellParent").localPosition(), {-4.61f, 0, 0});
             }},
            {"the sauce is all there", 11.2, [&] { return sprite("Sauce").alpha() >= 1; }},
        },
        12);
    // Time for a second payment to show, if there were one, before the bell is tapped.
    game.stepSeconds(3);
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);

    game.tapAt(find("BellParent").position());
    game.stepSeconds(1.2);
    EXPECT_EQ(game.eng.sceneName(), "Selection");
    EXPECT_EQ(game::GameManager::Instance().ActiveChars, 6) << "the hall serves the order";
    EXPECT_EQ(game.eng.prefs().getInt("LayerType", 0), 3);
}


// The second finger's tap switches the stove on; the first finger's press,
// begun before it, ends on the switch after it and does nothing.
TEST_F(PastaLevelTest, TwoFingersOnTheStoveSwitchBoilThePastaOnce) {
    stoveReady();
    ASSERT_TRUE(switchTappable());
    levels_test::twoFingerTap(game.eng, find("stove-button-on").position());
    // Covers one boiling of 6.5 s and its hand-over, with 1.5 s to spare for a second one begun
    // slightly later by the other finger.
    game.stepSeconds(8);
    EXPECT_EQ(logged("reset"), 1) << "one boiling, one reset";
    engine::Object& cooked = find("Cooked Pasta");
    EXPECT_EQ(cooked.findComponents<game::dg>().size(), 1u);
    EXPECT_EQ(cooked.findComponents<game::SimpleScale>().size(), 1u);
    game.drag(cooked, kPlatePlace);
    // Again longer than a boiling, so a late reset would be counted and would make the plated
    // pasta draggable.
    game.stepSeconds(8);
    EXPECT_EQ(logged("reset"), 1);
    EXPECT_FALSE(draggable("Cooked Pasta")) << "the plated pasta stays on the plate";
}

}  // namespace
