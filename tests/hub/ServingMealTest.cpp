/*
 * Follows a served dish from the tap on the tray to the dusty table. The tests bring a dish to the
 * hall through HallGame, start the "OnClickTray" routine directly instead of touching the screen,
 * and step the engine through the meal. Results are read from object scales and positions,
 * component states, captured log lines and the list of played clips. One test covers all eight
 * slots, one checks the moments of a single serving, and one serves twice in the same visit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/TouchTestKit.h"
#include "frame/dg.h"
#include "hub/ServingHall.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Animator.h"
#include "support/LogCapture.h"

namespace {

using hub_test::HallGame;

// Resets on both sides: before, against what an earlier test left in the singleton, and after, so
// that later suites do not inherit a served slot.
class ServingMealTest : public ::testing::Test {
protected:
    void SetUp() override { hub_test::resetGameState(); }
    void TearDown() override { hub_test::resetGameState(); }
};

// The slots where the meal shrinks the content and leaves the dish itself at its size; slot 7 is
// one, slot 3 is not.
bool isDrink(int slot) { return slot == 1 || slot == 2 || slot == 7 || slot == 8; }

long countOf(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

TEST_F(ServingMealTest, DrinksLoseOnlyTheirContentOtherDishesVanishWhole) {
    for (int slot = 1; slot <= hub_test::kSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Made inside the loop, so one engine is gone before the next slot starts its own.
        HallGame game;
        game.returnWithDish(slot);
        engine::Object& dish = game.table(slot, "Dish");
        engine::Object& content = game.table(slot, "Dish/Content");
        // The dish is inactive in tableJson, so being active here shows that the return brought
        // it.
        ASSERT_TRUE(dish.activeSelf());

        engine::Object& plate = game.find("Plate");
        game.hall().startRoutine("OnClickTray");
        // The meal ends 6 s after the tap, so this is just past it.
        game.stepSeconds(6.1);

        const engine::Vec3 dishScale = dish.localScale();
        const engine::Vec3 contentScale = content.localScale();
        if (isDrink(slot)) {
            EXPECT_FLOAT_EQ(dishScale.x, 2);
            EXPECT_FLOAT_EQ(dishScale.y, 2);
            EXPECT_FLOAT_EQ(contentScale.x, 0);
            EXPECT_FLOAT_EQ(contentScale.y, 0);
            EXPECT_FLOAT_EQ(contentScale.z, 1);
        } else {
            EXPECT_FLOAT_EQ(dishScale.x, 0);
            EXPECT_FLOAT_EQ(dishScale.y, 0);
            EXPECT_FLOAT_EQ(dishScale.z, 1);
            // The content keeps its own local scale of 0.5; it vanishes because its parent's scale
            // is 0.
            EXPECT_FLOAT_EQ(contentScale.x, 0.5f);
        }
        // The meal's end made the table dusty.
        EXPECT_FALSE(plate.activeSelf());
    }
}

TEST_F(ServingMealTest, TrayTapFollowsTheServingTimeline) {
    HallGame game;
    game.returnWithDish(3);
    engine::Object& tray = game.find("Tray");
    engine::Object& plate = game.find("Plate");
    engine::Object& dish = game.table(3, "Dish");
    engine::Animator& eating = *game.table(3, "Eater").getComponent<engine::Animator>();
    engine::SoundSource& eatingSound = *game.find("foodeat").getComponent<engine::SoundSource>();
    const engine::Vec3 delivery = game.table(3, "Deliver").position();
    const engine::Vec3 trayLocalBefore = tray.localPosition();
    engine::testkit::LogCapture log;

    const double tapAt = game.eng.time().gameTime;
    // Steps to a moment counted from the tap, not from the previous call, so rounding up to whole
    // frames does not add up. The 1e-9 absorbs the error of summing sixtieths; without it a sum a
    // hair below the target would cost an extra frame.
    auto stepTo = [&](double t) {
        while (game.eng.time().gameTime < tapAt + t - 1e-9) game.eng.step(hub_test::kFrame);
    };
    // No frame is stepped before the next checks: starting the routine already runs it up to its
    // first wait.
    game.hall().startRoutine("OnClickTray");

    // At once: the tray scrolls with the hall, the particles wait at the
    // delivery point, "jump" sounds.
    EXPECT_EQ(tray.parent().get(), game.eng.scene().find("Scroll View")->findChild("Viewport/Content").get());
    EXPECT_EQ(game.find("dustpar").position(), delivery);
    EXPECT_EQ(game.find("taskcomplt").position(), delivery);
    EXPECT_EQ(countOf(log.lines(), "TrayClicked"), 1);
    EXPECT_EQ(countOf(game::testing::playedClips(game.eng), "whoosh"), 1);

    stepTo(0.9);
    // Only y is compared, since the tray now hangs under Content and its local x may count from
    // another origin.
    EXPECT_NEAR(tray.localPosition().y, trayLocalBefore.y, 1e-3) << "the tray waits a second before leaving";
    stepTo(1.05);
    EXPECT_NEAR(plate.position().x, delivery.x, 1e-3);
    EXPECT_NEAR(plate.position().y, delivery.y, 1e-3);
    // One and a half times the 30 that hallJson gives the plate.
    EXPECT_FLOAT_EQ(plate.localScale().x, 45);
    EXPECT_FLOAT_EQ(plate.localScale().y, 45);

    stepTo(1.95);
    EXPECT_FALSE(eating.enabled());
    EXPECT_FLOAT_EQ(dish.localScale().x, 2);
    stepTo(2.05);
    EXPECT_NEAR(tray.localPosition().x, 0, 1e-3);
    // Far out of sight: the camera shows 5 units above its centre.
    EXPECT_NEAR(tray.localPosition().y, 619, 1e-2);
    EXPECT_TRUE(eating.enabled());
    EXPECT_TRUE(eatingSound.isPlaying());

    stepTo(5.95);
    EXPECT_TRUE(eating.enabled());
    EXPECT_TRUE(eatingSound.isPlaying());
    EXPECT_GT(dish.localScale().x, 0);
    EXPECT_TRUE(plate.activeSelf()) << "the dust waits for the end of the shrink";

    stepTo(6.05);
    EXPECT_FALSE(eating.enabled());
    EXPECT_FALSE(eatingSound.isPlaying());
    EXPECT_FLOAT_EQ(dish.localScale().x, 0);
    EXPECT_FALSE(plate.activeSelf());
}

TEST_F(ServingMealTest, EverySecondTrayTapServesAgain) {
    HallGame game;
    game.returnWithDish(4);
    engine::Object& sponge = game.find("Sponge");
    // Captured after the arrival, so the count of "TrayClicked" covers just the two taps.
    engine::testkit::LogCapture log;

    game.hall().startRoutine("OnClickTray");
    game.stepSeconds(6.5);
    ASSERT_EQ(sponge.findComponents<game::dg>().size(), 1u);

    // Nothing switched the tray's tap off: a second one runs the whole
    // serving again, down to a second dusty table.
    game.hall().startRoutine("OnClickTray");
    game.stepSeconds(2.1);
    EXPECT_TRUE(game.table(4, "Eater").getComponent<engine::Animator>()->enabled());
    // With the 2.1 s before, this makes 6.5 s again, the same span as the first serving and past
    // the end of the meal.
    game.stepSeconds(4.4);

    EXPECT_EQ(countOf(log.lines(), "TrayClicked"), 2);
    EXPECT_EQ(countOf(game::testing::playedClips(game.eng), "sizzle"), 2);
    EXPECT_EQ(sponge.findComponents<game::dg>().size(), 1u) << "the second dusty table brings no second handle";
    EXPECT_FALSE(game.find("foodeat").getComponent<engine::SoundSource>()->isPlaying());
}

}  // namespace
