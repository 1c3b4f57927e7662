// The tea level step by step on the miniature kitchen, with real touches:
// the switch, the kettle, the pouring, the tea bag and the cup on the tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "coins/ScoreHandling.h"
#include "effects/SimpleScale.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/Food1TrrigerStay.h"
#include "levels/Food1Trrigerhiting.h"
#include "levels/TeaKitchen.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using levels_test::TeaGame;

// A frame and a half at 60 frames a second, 0.025 seconds. timeWhen sees a change only after a
// whole step, so a measured span can be off by about a frame.
constexpr double kTolerance = 1.5 / 60.0;
const engine::Vec3 kCupPlace = {0, 0, 0};
// The place the cup must come to rest on the tray; the cup's own test spells out the same numbers.
const engine::Vec3 kTrayPlace = {-4.4f, -0.09f, 0};

class TeaLevelTest : public ::testing::Test {
protected:
    // Reset before and after, so that state outliving one test's game neither leaks in nor out.
    // The level is opened later, by chooseCup.
    void SetUp() override { levels_test::resetLevelState(); }
    void TearDown() override { levels_test::resetLevelState(); }

    // Matches a whole line exactly, anywhere in the log so far. Once true it stays true, so it can
    // time only the first appearance of a line.
    bool logged(const std::string& line) const {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }

    // The cup is chosen and the kettle stands by it, its switch pulsing.
    void chooseCup(int k) {
        game.open();
        game.stepSeconds(4.5);
        // The cups stand 2 apart along x: cup 2 is tapped at 2 * 2 - 7 = -3, cup 4 at 1.
        game.tapAt({static_cast<float>(2 * k - 7), -2.44f, 0});
        game.stepSeconds(4.5);
    }
    void tapSwitch() { game.tapAt(game.find("btnon").position()); }
    bool switchTappable() { return game.find("btnon").getComponent<game::TapButton>()->enabled(); }
    // Child 1 of the kettle is the emitter that plays while it boils; child 0 is the one for
    // pouring.
    bool boiling() { return game.find("Kettle").child(1)->getComponent<engine::ParticleEmitter>()->isPlaying(); }
    // Dragging is granted and withdrawn by adding and removing the dg component, so its presence
    // is the test, not an enabled flag as for the switch.
    bool draggable(const char* name) { return game.find(name).findComponent<game::dg>() != nullptr; }
    // Chosen, switched on and ready to be carried to the cup.
    void kettleReady() {
        chooseCup(2);
        tapSwitch();
        // Just over the 3.0 seconds the boiling takes. The waits in teaPoured and teaBagIn
        // likewise leave a little room above 7.9 and 1.0 seconds.
        game.stepSeconds(3.2);
    }
    // Poured; the tea bag is ready.
    void teaPoured() {
        kettleReady();
        game.drag(game.find("Kettle"), kCupPlace);
        game.stepSeconds(8.5);
    }
    // The tea bag is in and the cup can be carried.
    void teaBagIn() {
        teaPoured();
        game.drag(game.find("Tea Bag"), kCupPlace);
        game.stepSeconds(1.2);
    }
    // Plays the game frame by frame until pred holds and returns the game time then, or -1 when
    // limit seconds pass first. It steps before asking, so even a condition that already holds
    // costs one frame.
    template <class Pred>
    double timeWhen(double limit, Pred pred) {
        const double end = game.now() + limit;
        while (game.now() < end) {
            game.eng.step(levels_test::kFrame);
            if (pred()) return game.now();
        }
        return -1;
    }

    // Declared before the game so that it is built first and destroyed last, and listens for the
    // game's whole life.
    engine::testkit::LogCapture log;
    TeaGame game;
};

TEST_F(TeaLevelTest, TheSwitchWorksOnceAndTheKettleIsDraggableWhenItIsReset) {
    chooseCup(2);
    ASSERT_TRUE(switchTappable());
    EXPECT_NE(game.find("btnon").findComponent<game::SimpleScale>(), nullptr) << "the switch pulses";
    const engine::Vec3 stand = game.find("Kettle").position();
    EXPECT_NEAR(stand.x, 4.32, 1e-4);
    EXPECT_NEAR(stand.y, 0.71, 1e-4);

    // Touched by hand instead of with tapSwitch, so that timeWhen counts frames right from the
    // release and catches the one where boiling starts.
    const engine::Vec2 at = game::testing::screenOf(game.eng, game.find("btnon").position());
    game.eng.input().touchDown(0, at);
    engine::testkit::stepFrames(game.eng, 3);
    game.eng.input().touchUp(0, at);
    const double switchedOn = timeWhen(2, [&] { return boiling(); });
    ASSERT_GT(switchedOn, 0);
    EXPECT_FALSE(game.find("btnon").getComponent<engine::Sprite>()->enabled());
    EXPECT_TRUE(game.find("btnoff").getComponent<engine::Sprite>()->enabled());
    EXPECT_FALSE(switchTappable());
    EXPECT_FALSE(draggable("Kettle"));

    const double reset = timeWhen(4, [&] { return draggable("Kettle"); });
    EXPECT_NEAR(reset - switchedOn, 3.0, kTolerance) << "draggable exactly when the kettle is reset";
    EXPECT_FALSE(boiling());
    EXPECT_TRUE(game.find("btnon").getComponent<engine::Sprite>()->enabled());
    EXPECT_FALSE(game.find("btnoff").getComponent<engine::Sprite>()->enabled());

    // Shown again, but the switch does nothing any more.
    tapSwitch();
    game.stepSeconds(0.5);
    EXPECT_FALSE(boiling());
    EXPECT_FALSE(game.find("btnoff").getComponent<engine::Sprite>()->enabled());
}

TEST_F(TeaLevelTest, TheKettleLandsOnTheCupPoursAndLeavesInSevenPointNineSeconds) {
    kettleReady();
    engine::Object& kettle = game.find("Kettle");
    // Dropped off to one side of the cup, not in the middle.
    const double landed = game.drag(kettle, {0.6f, 0.5f, 0}, [&] { return logged("other.name::Kettle"); });
    ASSERT_GT(landed, 0);
    // The kettle was let go at about (0.6, 0.5), so this exact spot shows that it snaps to its
    // pouring place wherever on the cup it is dropped.
    EXPECT_EQ(kettle.localPosition(), (engine::Vec3{1.9f, 2.15f, 0}));
    EXPECT_FALSE(draggable("Kettle"));
    EXPECT_EQ(kettle.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(kettle.getComponent<engine::Sprite>()->sortOrder, 2);

    game.stepSeconds(2);
    EXPECT_TRUE(kettle.child(0)->getComponent<engine::ParticleEmitter>()->isPlaying()) << "pouring";
    EXPECT_NEAR(kettle.eulerAngles().z, 30, 1e-3);

    // landed and bagReady are both absolute game times, so the 2 seconds already stepped above
    // count towards the 7.9.
    const double bagReady = timeWhen(8, [&] { return draggable("Tea Bag"); });
    EXPECT_NEAR(bagReady - landed, 7.9, kTolerance);
    EXPECT_NEAR(game.find("Cup/tea").localScale().x, 1, 1e-4);
    EXPECT_NEAR(kettle.position().x, 30, 1e-3);
    EXPECT_FALSE(kettle.child(0)->getComponent<engine::ParticleEmitter>()->isPlaying());
    // The cup has changed watchers by now: the one for the kettle is off and the one for the tea
    // bag is on.
    EXPECT_FALSE(game.find("Cup").getComponent<game::Food1TrrigerStay>()->enabled());
    EXPECT_TRUE(game.find("Cup").getComponent<game::Food1Trrigerhiting>()->enabled());
    EXPECT_NE(game.find("Tea Bag").findComponent<game::SimpleScale>(), nullptr);
}

TEST_F(TeaLevelTest, TheTeaBagGoesIntoTheCupAndTheCupIsReadyASecondLater) {
    teaPoured();
    engine::Object& bag = game.find("Tea Bag");
    const double dropped = game.drag(bag, kCupPlace, [&] { return logged("hit is::teabag"); });
    ASSERT_GT(dropped, 0);
    EXPECT_FALSE(bag.getComponent<engine::Sprite>()->enabled());
    // The loose bag is hidden and the bag drawn in the cup, fully transparent until now, takes its
    // place.
    EXPECT_EQ(game.find("Cup/teabagcup").getComponent<engine::Sprite>()->color.a, 1);
    EXPECT_FALSE(draggable("Tea Bag"));
    EXPECT_EQ(bag.findComponent<engine::BoxCollider>(), nullptr);

    const double cupReady = timeWhen(2, [&] { return draggable("Cup"); });
    EXPECT_NEAR(cupReady - dropped, 1.0, kTolerance);
    EXPECT_NE(game.find("Cup").findComponent<game::SimpleScale>(), nullptr);
}

TEST_F(TeaLevelTest, TheCupOnTheTrayIsPlacedPaidOnceAndRingsTheBell) {
    teaBagIn();
    // Scores are compared with this starting value, so the test depends only on the 10 coins the
    // tea adds.
    const int coins = game::ScoreHandling::instance->MainScore;
    engine::Object& cup = game.find("Cup");
    game.stepSeconds(0.4);  // mid-pulse
    game.drag(cup, {-4.0f, 0.3f, 0});
    ASSERT_TRUE(logged("trig obj ready cup::Cup"));
    game.stepSeconds(3);

    EXPECT_EQ(cup.localPosition(), (engine::Vec3{-4.4f, -0.09f, 0}));
    // The cup was picked up in the middle of a pulse, so an exact scale of one shows that no
    // half-grown size is left behind.
    EXPECT_EQ(cup.localScale(), engine::Vec3::one());
    EXPECT_FALSE(draggable("Cup"));
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    EXPECT_EQ(game.eng.prefs().getInt("TotalScore", 0), coins + 10);
    // A second such line would mean that the tray had taken the cup twice.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "trig obj ready cup::Cup"), 1);
    EXPECT_NEAR(game.find("BellParent").localPosition().y, 0, 1e-4) << "the bell has come";

    // Nothing pays again, whatever the finger does now.
    game.drag(cup, kCupPlace);
    game.stepSeconds(2);
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    EXPECT_EQ(cup.localPosition(), (engine::Vec3{-4.4f, -0.09f, 0}));
}

TEST_F(TeaLevelTest, AnythingElseDroppedOnTheTargetsChangesNothing) {
    teaPoured();
    engine::Object& stray = game.eng.scene().createObject("Spoon");
    // A resting place away from both the cup and the tray, so the spoon touches a target only when
    // the loop puts it there.
    stray.setPosition({6, -4, 0});
    stray.addComponent<engine::BoxCollider>();
    stray.addComponent<engine::Rigidbody>();
    game.eng.step(levels_test::kFrame);
    const int coins = game::ScoreHandling::instance->MainScore;
    for (const engine::Vec3 target : {kCupPlace, kTrayPlace}) {
        stray.setPosition(target);
        game.stepSeconds(0.2);
        stray.setPosition({6, -4, 0});
        game.stepSeconds(0.2);
    }
    // Proves that the spoon really did touch the tray; without it, the checks below could pass
    // because nothing had met.
    EXPECT_TRUE(logged("trig enter::Spoon")) << "the tray watcher notes everything that comes";
    EXPECT_EQ(stray.localPosition(), (engine::Vec3{6, -4, 0}));
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins);
    EXPECT_TRUE(draggable("Tea Bag"));
    EXPECT_EQ(game.find("Cup/teabagcup").getComponent<engine::Sprite>()->color.a, 0);
    // The bell still waits at height 8; it comes down to 0 only for a served cup.
    EXPECT_NEAR(game.find("BellParent").localPosition().y, 8, 1e-4);
}


TEST_F(TeaLevelTest, TwoFingersOnTheSwitchBoilTheKettleOnce) {
    chooseCup(4);
    ASSERT_TRUE(switchTappable());
    levels_test::twoFingerTap(game.eng, game.find("btnon").position());
    game.stepSeconds(4);
    // A boil that ran twice could leave a second dg on the kettle, which draggable would not
    // notice, so they are counted.
    EXPECT_EQ(game.find("Kettle").findComponents<game::dg>().size(), 1u);
    EXPECT_FALSE(boiling()) << "boiled once and done";
    EXPECT_FALSE(switchTappable());
}

}  // namespace
