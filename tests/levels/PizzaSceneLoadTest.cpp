// The shipped "Food5" file: it loads cleanly, every object, field, picture,
// sound and particle the pizza level relies on is filled in, the things a
// child touches are in view and big enough, and no drop target can take
// the pizza before its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/Food5.h"
#include "levels/GlassTriger.h"
#include "levels/ShippedLevelScene.h"
#include "support/FixtureScenes.h"

namespace {

using levels_test::Area;
using levels_test::colliderArea;
using levels_test::pictureExists;
using levels_test::spriteArea;
using levels_test::View;

class PizzaSceneLoadTest : public levels_test::ShippedLevelSceneTest<game::Food5> {
protected:
    PizzaSceneLoadTest() : ShippedLevelSceneTest("Food5") {}

    int sortOrderOf(const char* name) { return named(name).getComponent<engine::Sprite>()->sortOrder; }

    // A drop target: a trigger on a physics body that the shared target watches.
    void expectDropTarget(engine::Object& o) {
        SCOPED_TRACE(o.name());
        auto* box = o.findComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_TRUE(box->enabled());
        EXPECT_NE(o.findComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(o.findComponent<game::GlassTriger>(), nullptr);
    }
};

// The intro (the pizza in, the first button hopping, all six grown) reaches every object it names.
TEST_F(PizzaSceneLoadTest, LoadsAndPlaysTheIntroWithoutAContentReport) {
    engine::testkit::stepSeconds(eng, 5);
    expectNoContentReport();
    EXPECT_NEAR(level->PizzaParent->localPosition().x, game::Food5::kPizzaRestX, 1e-4);
    EXPECT_NEAR(level->PizzaParent->localPosition().y, game::Food5::kPizzaRestY, 1e-4);
}

TEST_F(PizzaSceneLoadTest, TheToppingsButtonsPizzaOvenAndTrayAreBuiltAsTheLevelUsesThem) {
    ASSERT_TRUE(level->PizzaParent && level->FoodBtnParent && level->Oven);
    engine::Object& pizza = *level->PizzaParent;
    EXPECT_FALSE(pizza.parent()) << "its local place is a world place";
    EXPECT_EQ(pizza.tag(), "pizza");
    EXPECT_TRUE(pictureExists(pizza.getComponent<engine::Sprite>()->picture));
    // Dropped while held, it keeps the held sort order: it is drawn there from the start.
    EXPECT_EQ(pizza.getComponent<engine::Sprite>()->sortOrder, game::dg::kHeldSortOrder);
    ASSERT_NE(pizza.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(pizza.findComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_NE(pizza.findComponent<engine::Rigidbody>(), nullptr);

    ASSERT_EQ(level->PizzaItem.size(), 7);
    EXPECT_FALSE(level->PizzaItem[0]) << "element 0 is never used";
    engine::Object& buttons = *level->FoodBtnParent;
    ASSERT_EQ(buttons.childCount(), 6);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("topping " + std::to_string(k));
        ASSERT_TRUE(level->PizzaItem[k]);
        engine::Object& topping = *level->PizzaItem[k];
        const auto& sprite = *topping.getComponent<engine::Sprite>();
        EXPECT_FALSE(sprite.enabled()) << "hidden until its button is tapped";
        EXPECT_TRUE(pictureExists(sprite.picture));
        EXPECT_GT(sprite.sortOrder, game::dg::kHeldSortOrder) << "above the pizza, held or not";
        EXPECT_LT(sprite.sortOrder, sortOrderOf("closed-door")) << "hidden by the shut oven";
        EXPECT_FALSE(topping.isChildOf(buttons)) << "a shrinking button would take it along";
        EXPECT_EQ(topping.lossyScale(), engine::Vec3::one());

        engine::Object& button = *buttons.child(k - 1);
        expectCallsLevel(button, "SelectedFood");
        auto* tap = button.findComponent<game::TapButton>();
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap->ObjectNumber, k);
        EXPECT_FALSE(tap->enabled()) << "the level switches them on one at a time";
        EXPECT_EQ(button.localScale().x, 0.0f) << "grown by the intro";
        EXPECT_EQ(button.position().z, 0.0f) << "the hint hops at depth 0";
        EXPECT_TRUE(pictureExists(button.getComponent<engine::Sprite>()->picture));
    }
    EXPECT_GT(named("taskcomplt").getComponent<engine::ParticleEmitter>()->sortOrder,
              level->PizzaItem[6]->getComponent<engine::Sprite>()->sortOrder)
        << "the sparkle shows over the toppings";

    expectDropTarget(*level->Oven);
    expectDropTarget(named("tray"));
    EXPECT_TRUE(pictureExists(named("tray").getComponent<engine::Sprite>()->picture));
    EXPECT_FALSE(level->PizzaParent2) << "declared by the level, used by nothing";
    EXPECT_FALSE(level->Grid);
    EXPECT_FALSE(level->TransparentLayer);
}

TEST_F(PizzaSceneLoadTest, UsedToppingButtonsShowSpentAsTheBurgersDo) {
    expectUsedFoodButtonsFade(*level->FoodBtnParent, 3);
}

TEST_F(PizzaSceneLoadTest, TheOvenDoorsTheOvenSoundTheBellAndBackAreWired) {
    const auto& open = *named("open-door").getComponent<engine::Sprite>();
    const auto& shut = *named("closed-door").getComponent<engine::Sprite>();
    EXPECT_TRUE(open.enabled());
    EXPECT_FALSE(shut.enabled());
    EXPECT_TRUE(pictureExists(open.picture));
    EXPECT_TRUE(pictureExists(shut.picture));
    EXPECT_TRUE(named("open-door").isChildOf(*level->Oven));
    EXPECT_TRUE(named("closed-door").isChildOf(*level->Oven));
    const auto& sound = *named("ovensound").getComponent<engine::SoundSource>();
    EXPECT_TRUE(sound.loop) << "it sounds for the whole baking";
    EXPECT_FALSE(sound.playOnAwake);
    EXPECT_TRUE(pictureExists(named("Oven Body").getComponent<engine::Sprite>()->picture));

    engine::Object& bell = named("BellParent");
    expectCallsLevel(bell, "OnClickNext");
    ASSERT_TRUE(bell.findChild("mid"));
    EXPECT_NE(bell.findChild("mid")->findComponent<engine::Sprite>(), nullptr);
    expectCallsLevel(named("Back"), "Back");
}

TEST_F(PizzaSceneLoadTest, EveryNamedSoundAndParticleIsThereOnce) {
    expectSoundsAndParticles({"ovensound"}, {"sceneend", "taskcomplt"});
    for (const char* name : {"open-door", "closed-door", "tray", "mid", "BellParent", "Oven"})
        EXPECT_EQ(countNamed(name), 1) << name;
}

// The largest the pulse makes a pizza at this scale.
Area pizzaTouchAt(const engine::Object& pizza, engine::Vec3 at, float scale) {
    const engine::Vec2 size = pizza.findComponent<engine::Sprite>()->size;
    const float halfW = size.x * scale / 2, halfH = size.y * scale / 2;
    return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

// With everything where the level brings it, the pictures and touch areas
// lie in view on a wide and on a squarer screen, big enough for a finger and
// above the bottom strip; the pizza touches a target only when carried there.
TEST_F(PizzaSceneLoadTest, AtTheirPlacesThePlayThingsAreInViewAndTheTargetsWaitTheirTurn) {
    engine::Object& pizza = *level->PizzaParent;
    engine::Object& buttons = *level->FoodBtnParent;
    engine::Object& oven = *level->Oven;
    engine::Object& tray = named("tray");
    engine::Object& bell = named("BellParent");
    const engine::Vec3 trayStart = tray.position();
    const engine::Vec3 rest = {game::Food5::kPizzaRestX, game::Food5::kPizzaRestY, 0};
    const Area pizzaStart = colliderArea(pizza);
    pizza.setPosition(rest);
    for (int i = 0; i < buttons.childCount(); ++i) buttons.child(i)->setLocalScale(engine::Vec3::one());
    bell.setLocalPosition(game::Food5::kLevel.bellEnd);

    // Raw at its place; baked in the oven, as large as the pulse makes it;
    // the oven's touch area that the level gives back.
    const Area raw = colliderArea(pizza);
    const Area baked = pizzaTouchAt(pizza, game::GlassTriger::kPizzaOvenPlace, 0.8f);
    const Area bakedSmallest =
        pizzaTouchAt(pizza, game::GlassTriger::kPizzaOvenPlace, game::GlassTriger::kPizzaOvenScale);
    EXPECT_FALSE(raw.overlaps(colliderArea(oven)));
    const Area pizzaWayIn = {std::min(raw.left, pizzaStart.left), raw.bottom, std::max(raw.right, pizzaStart.right),
                             pizzaStart.top};
    EXPECT_FALSE(pizzaWayIn.overlaps(colliderArea(oven))) << "nor on its way in";
    const Area trayWaiting = colliderArea(tray);
    tray.setPosition({game::Food5::kTrayX, game::Food5::kTrayY, 0});
    const Area trayThere = colliderArea(tray);
    EXPECT_FALSE(baked.overlaps(trayThere)) << "the baked pizza stays in the oven until carried";
    EXPECT_FALSE(colliderArea(oven).overlaps(trayThere));

    const auto expectTouchable = [](const char* what, const Area& a) {
        EXPECT_GE(a.width(), 1.25f) << what;
        EXPECT_GE(a.height(), 1.25f) << what;
        EXPECT_GE(a.bottom, -4.5f) << what << " rests above the bottom strip";
    };
    for (int i = 0; i < buttons.childCount(); ++i) expectTouchable("food button", colliderArea(*buttons.child(i)));
    expectTouchable("raw pizza", raw);
    expectTouchable("baked pizza", bakedSmallest);
    expectTouchable("bell", colliderArea(bell));
    expectTouchable("back", colliderArea(named("Back")));

    levels_test::onWideAndSquareScreens(eng, [&](const View& view) {
        for (int i = 0; i < buttons.childCount(); ++i) {
            const std::string label = "food button " + std::to_string(i + 1);
            view.expectInside(label.c_str(), spriteArea(*buttons.child(i)));
            view.expectInside(label.c_str(), colliderArea(*buttons.child(i)));
        }
        view.expectInside("pizza", spriteArea(pizza));
        view.expectInside("pizza touch", raw);
        view.expectInside("oven", spriteArea(named("Oven Body")));
        view.expectInside("oven door", spriteArea(named("open-door")));
        view.expectInside("oven target", colliderArea(oven));
        view.expectInside("baked pizza", baked);
        view.expectInside("tray", spriteArea(tray));
        view.expectInside("tray target", trayThere);
        view.expectInside("bell", colliderArea(bell));
        for (engine::Object* part : bell.children()) view.expectInside(part->name().c_str(), spriteArea(*part));
        view.expectInside("back", colliderArea(named("Back")));

        // The finger stays on the screen; the raw pizza it carries reaches
        // its own size beyond. The waiting tray is farther: it never takes
        // the raw pizza, which would shut the tray for good.
        const Area reach = {view.min.x - raw.width(), view.min.y - raw.height(), view.max.x + raw.width(),
                            view.max.y + raw.height()};
        EXPECT_FALSE(reach.overlaps(trayWaiting));
    });
    EXPECT_NE(trayStart.x, game::Food5::kTrayX);
}

}  // namespace
