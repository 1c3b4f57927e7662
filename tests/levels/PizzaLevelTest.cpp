// The pizza level step by step on a miniature kitchen, with real touches:
// the toppings, the oven's five seconds, the hops home and the serving board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coins/ScoreHandling.h"
#include "effects/SimpleScale.h"
#include "effects/loopJumping.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/PizzaKitchen.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using levels_test::foodButtonSpot;
using levels_test::kEmptyCounter;
using levels_test::kEmptyWall;
using levels_test::kOvenSpot;
using levels_test::kPizzaRest;
using levels_test::kTrayPlace;

// This is 0.025 s. An effect due 0.8 s after a tap passes when it is seen at 0.82 s and fails at
// 0.83 s.
constexpr double kTolerance = 1.5 / 60.0;

// Checks the axes separately and without aborting, so one failing call can report all three
// differences, each labelled with the text given.
void expectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

class PizzaLevelTest : public ::testing::Test {
protected:
    // The manager is a singleton that outlives a single test, so a count left by an earlier one
    // would leak into the next. SetUp runs after the game member is constructed but before the
    // test body opens the level.
    void SetUp() override { game::GameManager::Instance().ActiveChars = 0; }

    // Compares whole lines, not prefixes, over everything captured since the test began. The
    // totals therefore accumulate: a test that expects one more line later has to expect the
    // higher number.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
    }
    bool logged(const std::string& line) const { return count(line) > 0; }

    engine::Object& pizza() { return game.find("Pizza"); }
    engine::Object& button(int k) { return game.find("Button" + std::to_string(k)); }
    engine::Object& topping(int k) { return game.find("Topping" + std::to_string(k)); }
    bool buttonOn(int k) { return button(k).getComponent<game::TapButton>()->enabled(); }
    // A hop is a component placed on the button, so its presence is the state. TapButton stays on
    // the button and is switched by its enabled flag instead, which is why buttonOn reads that
    // flag.
    bool hops(int k) { return button(k).findComponent<game::loopJumping>() != nullptr; }
    bool shown(engine::Object& o) { return o.getComponent<engine::Sprite>()->enabled(); }
    bool shown(const char* name) { return shown(game.find(name)); }
    bool draggable() { return pizza().findComponent<game::dg>() != nullptr; }
    bool pulses() { return pizza().findComponent<game::SimpleScale>() != nullptr; }
    bool baking() { return game.find("ovensound").getComponent<engine::SoundSource>()->isPlaying(); }
    // The score sits behind a static instance, so tests compare it with a value taken beforehand
    // instead of assuming it starts at zero.
    int coins() { return game::ScoreHandling::instance->MainScore; }

    // Taps food button k with a quick finger; the time its topping was
    // taken (-1 if it was not).
    double tapFood(int k) {
        // The spot is a place in the kitchen while the touch input takes screen coordinates, so it
        // is converted first. Press and release use the same point, which keeps this a tap and not
        // a drag.
        const engine::Vec2 at = game::testing::screenOf(game.eng, foodButtonSpot(k));
        game.eng.input().touchDown(0, at);
        engine::testkit::stepFrames(game.eng, 3);
        game.eng.input().touchUp(0, at);
        // The wait starts at the release and lasts at most 0.5 s. It looks for the line anywhere
        // in the log, so the time means something only for the first successful tap of this k in a
        // test.
        return game.timeWhen(0.5, [&, k] { return logged("selected food::" + std::to_string(k)); });
    }
    // The buttons are up and the first one hops.
    void buttonsUp() {
        game.open();
        game.stepSeconds(2.1);
    }
    // All six toppings on, in order; the pizza waits to be carried.
    void pizzaReady() {
        buttonsUp();
        // The order matters: a button is switched on only when the one before it has been taken,
        // so a tap out of turn would be lost.
        for (int k = 1; k <= 6; ++k) game.tapAt(foodButtonSpot(k));
        // The buttons need 6 * 0.3 + 2 = 3.8 s after the sixth tap before the pizza can be
        // carried; 4.5 s leaves a margin of 0.7 s.
        game.stepSeconds(4.5);
    }
    // In the oven; gives the time it landed there.
    double inTheOven() {
        pizzaReady();
        // The result is the moment the condition first held, not the end of the drag. Callers
        // check that it is positive before measuring from it.
        return game.drag(pizza(), kOvenSpot, [&] { return logged("meat hit"); });
    }

    engine::testkit::LogCapture log;
    levels_test::PizzaGame game;
};

TEST_F(PizzaLevelTest, TheToppingsGoOnOnlyInOrderAndEachOnlyOnce) {
    buttonsUp();
    // The number in this line counts buttons from zero: 0 switches on Button1, and 1, logged after
    // the first topping, switches on Button2. A 6 would mean a seventh button.
    EXPECT_TRUE(logged("AddEffectandActiveFood::0"));
    EXPECT_TRUE(buttonOn(1));
    EXPECT_TRUE(hops(1));
    for (int k = 2; k <= 6; ++k) EXPECT_FALSE(buttonOn(k)) << k;
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shown(topping(k))) << "topping " << k << " hidden until its tap";

    // The third button is not on yet.
    game.tapAt(foodButtonSpot(3));
    EXPECT_FALSE(logged("selected food::3"));
    EXPECT_FALSE(shown(topping(3)));

    // tapFood is used here instead of tapAt because the sparkle's delay is measured from the
    // moment the topping was taken.
    const double tapped = tapFood(1);
    ASSERT_GT(tapped, 0);
    EXPECT_TRUE(shown(topping(1)));
    EXPECT_EQ(topping(1).parent().get(), &pizza()) << "the topping rides on the pizza from now on";
    EXPECT_FALSE(buttonOn(1));
    EXPECT_FALSE(hops(1));
    EXPECT_TRUE(buttonOn(2));
    EXPECT_TRUE(hops(2));
    EXPECT_TRUE(logged("AddEffectandActiveFood::1"));

    // The sparkle bursts on the pizza 0.8 s after the tap.
    engine::Object& sparkle = game.find("taskcomplt");
    const double burst = game.timeWhen(1, [&] { return sparkle.getComponent<engine::ParticleEmitter>()->isPlaying(); });
    EXPECT_NEAR(burst - tapped, 0.8, kTolerance);
    expectNear(sparkle.position(), pizza().position(), "sparkle");

    // A second tap, and what a press still under way might send, change nothing.
    game.tapAt(foodButtonSpot(1));
    // Messages sent straight to the level bypass the buttons' enabled flags, so the level itself
    // has to refuse both: 1 is already used, and 3 comes before 2.
    game.level().object().sendMessage("SelectedFood", 1);
    game.level().object().sendMessage("SelectedFood", 3);
    game.stepSeconds(0.2);
    EXPECT_EQ(count("selected food::1"), 1);
    EXPECT_FALSE(logged("selected food::3"));
    EXPECT_FALSE(shown(topping(3)));
    EXPECT_EQ(count("AddEffectandActiveFood::1"), 1);
    // Had the repeated message been accepted, the next button would have been set up again and
    // would carry a second hop.
    EXPECT_EQ(button(2).findComponents<game::loopJumping>().size(), 1u);

    for (int k = 2; k <= 6; ++k) game.tapAt(foodButtonSpot(k));
    game.stepSeconds(1.1);
    // Where each topping lands on the pizza.
    const engine::Vec3 places[] = {{0.068f, 0.121f, 0}, {0.102f, 0.155f, 0}, {0.068f, 0.114f, 0},
                                   {0.061f, 0.141f, 0}, {0.041f, 0.134f, 0}, {0.064f, 0.127f, 0}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("topping " + std::to_string(k));
        EXPECT_EQ(count("selected food::" + std::to_string(k)), 1);
        EXPECT_TRUE(shown(topping(k)));
        EXPECT_EQ(topping(k).parent().get(), &pizza());
        // The places are relative to the pizza, so they hold wherever the pizza itself stands.
        expectNear(topping(k).localPosition(), places[k - 1], "on the pizza");
        EXPECT_FALSE(buttonOn(k));
    }
    EXPECT_FALSE(logged("AddEffectandActiveFood::6")) << "there is no seventh button";
}

TEST_F(PizzaLevelTest, TheButtonsShrinkAwayLastFirstAndTwoSecondsLaterThePizzaCanBeCarried) {
    buttonsUp();
    for (int k = 1; k <= 5; ++k) game.tapAt(foodButtonSpot(k));
    const double sixth = tapFood(6);
    ASSERT_GT(sixth, 0);
    EXPECT_FALSE(draggable());

    const double carried = game.timeWhen(5, [&] { return draggable(); });
    // Six buttons at 0.3 s each take 1.8 s, and the two-second wait brings the total to 3.8 s
    // after the sixth topping.
    EXPECT_NEAR(carried - sixth, 6 * 0.3 + 2, kTolerance);
    std::vector<std::string> shrinks;
    for (const std::string& line : log.lines())
        if (line.starts_with("i::")) shrinks.push_back(line);
    // Comparing the whole list checks order and number together: a repeated, missing or swapped
    // shrink fails. Index 5 is Button6 and index 0 is Button1.
    EXPECT_EQ(shrinks, (std::vector<std::string>{"i::5", "i::4", "i::3", "i::2", "i::1", "i::0"}));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(buttonOn(k)) << k;
        EXPECT_LT(button(k).localScale().x, 0.05f) << k;
    }
    EXPECT_TRUE(pulses());
    EXPECT_EQ(pizza().tag(), "pizza");
    // The drag component has only just appeared, so it gets a few frames before the home it stores
    // is compared.
    game.stepSeconds(0.1);
    expectNear(game.find("Pizza").getComponent<game::dg>()->myPos, kPizzaRest, "the pizza's home");
}

TEST_F(PizzaLevelTest, TheRawPizzaDroppedAnywhereButTheOvenHopsBackAndStaysDraggable) {
    pizzaReady();
    game.drag(pizza(), kEmptyCounter);
    game.stepSeconds(0.9);
    expectNear(pizza().localPosition(), kPizzaRest, "back at its place");
    EXPECT_TRUE(draggable());
    EXPECT_EQ(pizza().tag(), "pizza");
    EXPECT_FALSE(logged("meat hit"));
    EXPECT_FALSE(baking());
}

TEST_F(PizzaLevelTest, TheOvenTakesTheRawPizzaOnceBakesItFiveSecondsAndBringsTheTray) {
    const double landed = inTheOven();
    ASSERT_GT(landed, 0);
    // The drag goes on after the condition is met, so a landing time earlier than the clock shows
    // that contact took the pizza, not the release.
    EXPECT_LT(landed, game.now()) << "taken while the finger is still down";
    expectNear(pizza().localPosition(), kOvenSpot, "in the oven");
    EXPECT_NEAR(pizza().localScale().x, 0.6, 1e-4);
    EXPECT_NEAR(pizza().localScale().y, 0.6, 1e-4);
    EXPECT_FALSE(draggable());
    EXPECT_FALSE(pulses());
    EXPECT_EQ(pizza().findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(game.find("Oven").getComponent<engine::BoxCollider>()->enabled()) << "the oven takes one pizza";
    EXPECT_FALSE(shown("open-door"));
    EXPECT_TRUE(shown("closed-door"));
    EXPECT_TRUE(baking());

    // Another pizza-tagged thing in the oven's area makes no contact.
    engine::Object& second = game.eng.scene().createObject("Second Pizza");
    // It has the tag, collider and body of a pizza and lies right on the oven, so the oven's
    // switched-off collider is what keeps contact away. A contact would log "milk hit" followed by
    // this object's name.
    second.setTag("pizza");
    second.addComponent<engine::BoxCollider>();
    second.addComponent<engine::Rigidbody>();
    second.setPosition(kOvenSpot);

    // The change of tag to "tray" marks the end of baking, and from here the pizza's next target
    // is the serving board.
    const double opened = game.timeWhen(6, [&] { return pizza().compareTag("tray"); });
    EXPECT_NEAR(opened - landed, 5.0, kTolerance);
    EXPECT_FALSE(logged("milk hitSecond Pizza"));
    EXPECT_EQ(count("meat hit"), 1);
    EXPECT_TRUE(draggable()) << "draggable the moment the door opens";
    EXPECT_TRUE(pulses());
    EXPECT_FALSE(baking());
    EXPECT_FALSE(shown("closed-door"));
    EXPECT_TRUE(shown("open-door"));
    EXPECT_EQ(game.find("open-door").getComponent<engine::Sprite>()->sortOrder, 49);
    // A touch area a finger can find, though the pizza is shrunk into the oven.
    const engine::Bounds touch = pizza().getComponent<engine::BoxCollider>()->worldBounds();
    // These are world sizes, so the pizza's scale counts: at 0.6 a box side of 2.0 would give only
    // 1.2 and fail.
    EXPECT_GE(touch.max.x - touch.min.x, 1.25f);
    EXPECT_GE(touch.max.y - touch.min.y, 1.25f);

    engine::Object& tray = game.find("tray");
    // This is about 5.9 s after landing, just before the tray's one-second wait ends, so the tray
    // must still be at its starting x.
    game.stepSeconds(0.9);
    EXPECT_NEAR(tray.localPosition().x, -22, 1e-3) << "the tray waits a second";
    const double trayIn = game.timeWhen(2, [&] { return std::fabs(tray.localPosition().x - kTrayPlace.x) < 1e-4f; });
    // Five seconds of baking, one of waiting and one of sliding make 7 s from the landing.
    EXPECT_NEAR(trayIn - landed, 7.0, kTolerance);
    expectNear(tray.localPosition(), kTrayPlace, "tray");
    EXPECT_EQ(count("meat hit"), 1);
}

TEST_F(PizzaLevelTest, TheBakedPizzaHopsBackIntoTheOvenAndIsServedOnTheTrayOnce) {
    inTheOven();
    // The tray arrives 7.0 s after the landing, so 7.2 s makes sure that it is in place before the
    // pizza is moved.
    game.stepSeconds(7.2);
    game.drag(pizza(), kEmptyWall);
    game.stepSeconds(0.9);
    expectNear(pizza().localPosition(), kOvenSpot, "back in the oven");
    EXPECT_TRUE(draggable());

    const int before = coins();
    const double served = game.drag(pizza(), kTrayPlace, [&] { return logged("level complete"); });
    ASSERT_GT(served, 0);
    // The oven and the tray log the same line, so the total is two: one from baking and one from
    // serving.
    EXPECT_EQ(count("meat hit"), 2);
    expectNear(pizza().localPosition(), kPizzaRest, "on the tray");
    EXPECT_EQ(pizza().localScale(), engine::Vec3::one());
    EXPECT_FALSE(draggable());
    EXPECT_FALSE(pulses());
    EXPECT_EQ(pizza().findComponent<engine::BoxCollider>(), nullptr);

    // The drag may have used up some time after the serving, so only the remainder is stepped. The
    // check then falls 0.9 s after it, still short of the second at which the coins are paid.
    game.stepSeconds(served + 0.9 - game.now());
    EXPECT_EQ(coins(), before) << "paid when the bell comes, a second after";
    game.stepSeconds(2.2);
    EXPECT_EQ(coins(), before + 10);
    expectNear(game.find("BellParent").localPosition(), {5.03f, 0, 0}, "the bell has come");

    // Nothing moves or pays again, whatever the finger does now.
    game.drag(pizza(), kOvenSpot);
    game.stepSeconds(2);
    EXPECT_EQ(coins(), before + 10);
    expectNear(pizza().localPosition(), kPizzaRest, "still on the tray");
    EXPECT_EQ(count("level complete"), 1);
    for (const char* key : {"CupType", "ShakeType", "MeatType", "LayerType"})
        EXPECT_FALSE(game.eng.prefs().hasKey(key)) << "the pizza level chooses nothing: " << key;
}

}  // namespace
