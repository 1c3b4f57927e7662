// The shipped "Food3" file: it loads and plays to the bell without a content
// report, every field, picture, sound and particle the burger level relies
// on is filled in, and what a child touches is in view and big enough.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coins/ScoreHandling.h"
#include "levels/ChildTouches.h"
#include "levels/Food3.h"
#include "levels/ShippedLevelScene.h"
#include "platform/render/Sprite.h"
#include "support/FixtureScenes.h"

namespace {

using game::Food3;
using levels_test::colliderArea;
using levels_test::expectTouchable;
using levels_test::pictureExists;
using levels_test::spriteArea;
using levels_test::View;

// Runs against the level as loaded from the "Food3" scene, so a changed count, name, place or
// picture there shows up as a failure here. The helpers below work on whatever state the level has
// reached when they are called.
class BurgerSceneLoadTest : public levels_test::ShippedLevelSceneTest<Food3> {
protected:
    BurgerSceneLoadTest() : ShippedLevelSceneTest("Food3") {}

    // A button that sends the level call with number.
    void expectSends(engine::Object& o, const char* call, int number) {
        expectCallsLevel(o, call);
        // A failed ASSERT leaves only this helper, not the test that called it. It is here to keep
        // the next line from reading through a null button.
        ASSERT_NE(o.findComponent<game::TapButton>(), nullptr);
        EXPECT_EQ(o.findComponent<game::TapButton>()->ObjectNumber, number) << o.name();
    }

    // A child's tap on the middle of the object's touch area.
    void tap(engine::Object& o) {
        // The area is read at the moment of the tap, so an object that has moved or grown since
        // loading is touched where it is now.
        const levels_test::Area a = colliderArea(o);
        levels_test::tapAt(eng, {(a.left + a.right) / 2, (a.bottom + a.top) / 2, 0});
    }
};

TEST_F(BurgerSceneLoadTest, PlaysFromTheFirstLayerToTheBellWithoutAContentReport) {
    const int coins = game::ScoreHandling::instance->MainScore;
    // The food buttons load at less than a fifth of their size, so the first tap waits for the
    // intro to grow them in.
    engine::testkit::stepSeconds(eng, 2.5);
    // Only the first button is switched on at load, so the layers are tapped in child order. Each
    // tap also runs the game for 27 frames, 3 with the finger down and 24 after it lifts.
    for (int i = 0; i < 6; ++i) tap(*level->FoodBtnParent->child(i));
    engine::testkit::stepSeconds(eng, 6);
    // Children count from 0 and choices from 1: child 3 sends SelectedBottle with 4, which is why
    // "burger/bottle-4" is expected below.
    tap(*level->Grid->child(3));
    engine::testkit::stepSeconds(eng, 8);

    expectNoContentReport();
    // Each layer starts as a child of its button, so having BurgrParent as its parent shows that
    // it was really added.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(level->BurgrItem[k]->parent().get(), level->BurgrParent.get()) << k;
    EXPECT_NEAR(level->BurgrParent->position().x, Food3::kBurgerAside.x, 1e-3);
    EXPECT_EQ(level->_refBottle->getComponent<engine::Sprite>()->picture.name, "burger/bottle-4");
    // Measured against the score taken at the start, so the check does not depend on how many
    // coins there were before.
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    EXPECT_NEAR(named("BellParent").localPosition().y, 0, 1e-4) << "the bell has come";
}

TEST_F(BurgerSceneLoadTest, TheLevelHoldsSixLayersOnTheirButtonsAndSevenBottles) {
    // Seven elements for six layers: index k holds layer k and 0 stays empty, while the matching
    // button is child k - 1.
    ASSERT_EQ(level->BurgrItem.size(), 7);
    EXPECT_FALSE(level->BurgrItem[0]) << "element 0 is never used";
    ASSERT_TRUE(level->FoodBtnParent && level->BurgrParent && level->Grid && level->_refBottle);
    ASSERT_EQ(level->FoodBtnParent->childCount(), 6);
    // Starting at -1 lets the first layer have sort order 0. After that each order must be
    // strictly higher, so two equal ones fail as well.
    int below = -1;
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("layer " + std::to_string(k));
        engine::Object& button = *level->FoodBtnParent->child(k - 1);
        expectSends(button, "SelectedFood", k);
        EXPECT_EQ(game::tapEnabled(button), k == 1) << "the level switches on the first at once";
        EXPECT_LT(button.localScale().x, 0.2f) << "grown in by the intro";
        ASSERT_TRUE(level->BurgrItem[k]);
        engine::Object& layer = *level->BurgrItem[k];
        EXPECT_EQ(layer.parent().get(), &button) << "it lies on its button until added";
        const auto* sprite = layer.findComponent<engine::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(pictureExists(sprite->picture));
        EXPECT_GT(sprite->sortOrder, below) << "each layer lies on the one before";
        below = sprite->sortOrder;
    }
    EXPECT_FALSE(level->BurgrParent->parent()) << "its places are world points";
    EXPECT_NE(level->BurgrParent->position().y, 0) << "it drops in";

    ASSERT_EQ(level->Bottle.size(), 8);
    EXPECT_TRUE(level->Bottle[0].empty()) << "element 0 is never shown";
    ASSERT_EQ(level->Grid->childCount(), 7);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("bottle " + std::to_string(k));
        engine::Object& button = *level->Grid->child(k - 1);
        expectSends(button, "SelectedBottle", k);
        EXPECT_FALSE(game::tapEnabled(button));
        EXPECT_TRUE(pictureExists(level->Bottle[k]));
        ASSERT_EQ(button.childCount(), 1);
        EXPECT_EQ(button.child(0)->getComponent<engine::Sprite>()->picture, level->Bottle[k])
            << "the bottle on the card is the bottle that comes";
    }
    const auto* bottle = level->_refBottle->findComponent<engine::Sprite>();
    ASSERT_NE(bottle, nullptr);
    EXPECT_FALSE(bottle->visible());
    // Shown where its card stands: placed at a card's own place, it draws
    // exactly over the bottle on that card when the grid is up.
    for (int k = 1; k <= 7; ++k) {
        const engine::Object& card = *level->Grid->child(k - 1);
        const engine::Object& onCard = *card.child(0);
        // Where the card's picture is drawn with the grid up at (0, -2.44) and the card at full
        // size, since the offsets are added unscaled.
        const engine::Vec3 drawnOnCard = engine::Vec3{0, -2.44f, 0} + card.localPosition() + onCard.localPosition();
        // The card's own place is in both sums and cancels out. The bottle's parent must therefore
        // stand at (0, -2.44) plus the picture's offset on the card: an offset of (0, 0.3) would
        // need the parent at (0, -2.14). As there is one parent for seven cards, that offset must
        // be the same on all of them.
        const engine::Vec3 drawnComing = level->_refBottle->parent()->position() + card.localPosition();
        EXPECT_NEAR(drawnComing.x, drawnOnCard.x, 1e-4) << k;
        EXPECT_NEAR(drawnComing.y, drawnOnCard.y, 1e-4) << k;
        EXPECT_EQ(onCard.getComponent<engine::Sprite>()->size, bottle->size) << k;
    }
    ASSERT_TRUE(level->TransparentLayer);
    EXPECT_FALSE(level->TransparentLayer->activeSelf());
    EXPECT_EQ(level->TransparentLayer->findComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(BurgerSceneLoadTest, UsedFoodButtonsShowSpent) { expectUsedFoodButtonsFade(*level->FoodBtnParent, 2); }

TEST_F(BurgerSceneLoadTest, EverySoundParticlePictureTheBellAndBackAreThere) {
    expectSoundsAndParticles({"show"}, {"sceneend", "taskcomplt"});
    levels_test::expectEveryPictureDrawn(eng.scene());
    // Exactly one of each, because a second object of the same name would make a lookup by name
    // ambiguous.
    for (const char* name : {"BellParent", "mid", "Back"}) EXPECT_EQ(countNamed(name), 1) << name;
    expectCallsLevel(named("BellParent"), "OnClickNext");
    expectCallsLevel(named("Back"), "Back");
}

// With everything where the level brings it, the pictures and touch areas
// of what the child plays with lie inside the camera's view.
TEST_F(BurgerSceneLoadTest, AtTheirEndPlacesThePlayThingsAreInViewAndFitSmallHands) {
    engine::Object& grid = *level->Grid;
    engine::Object& buttons = *level->FoodBtnParent;
    // The same height as in the bottle sum of the layer and bottle test; if the grid's raised
    // place changes, both must follow. Its depth is kept.
    grid.setPosition({0, -2.44f, grid.position().z});
    for (int i = 0; i < grid.childCount(); ++i) grid.child(i)->setLocalScale(engine::Vec3::one());
    // At their loaded size the food buttons would be measured far smaller than what the child gets
    // to touch.
    for (int i = 0; i < buttons.childCount(); ++i) buttons.child(i)->setLocalScale(engine::Vec3::one());
    named("BellParent").setLocalPosition({0, 0, 0});

    // Every button of both rows: its card and its touch area.
    std::vector<engine::Object*> touched;
    for (engine::Object* row : {&buttons, &grid})
        for (int i = 0; i < row->childCount(); ++i) touched.push_back(row->child(i).get());
    touched.push_back(&named("BellParent"));
    touched.push_back(&named("Back"));
    for (engine::Object* o : touched) expectTouchable(o->path(), colliderArea(*o));
    levels_test::onWideAndSquareScreens(eng, [&](const View& view) {
        for (engine::Object* o : touched) {
            view.expectInside(o->path().c_str(), colliderArea(*o));
            // A touch area may have no sprite with it, and then only the collider is measured.
            if (o->findComponent<engine::Sprite>()) view.expectInside(o->path().c_str(), spriteArea(*o));
        }
    });

    // The finished burger, built and set aside, with its bottle.
    for (int k = 1; k <= 6; ++k) {
        level->BurgrItem[k]->setParent(level->BurgrParent);
        // Set after the change of parent, because the place is local to the burger; the other way
        // round it would be measured from the button.
        level->BurgrItem[k]->setLocalPosition(Food3::kLayerPlace[static_cast<std::size_t>(k)]);
    }
    // Moving the parent carries all six layers along, so their local places stay as they were set.
    level->BurgrParent->setPosition(Food3::kBurgerAside);
    level->_refBottle->setPosition(Food3::kBottleBesideBurger);
    levels_test::onWideAndSquareScreens(eng, [&](const View& view) {
        for (int k = 1; k <= 6; ++k) view.expectInside("layer", spriteArea(*level->BurgrItem[k]));
        // Goes through the children as well, so that anything fixed to the burger besides the six
        // layers is also held to the view, under its own name.
        for (engine::Object* part : level->BurgrParent->children())
            view.expectInside(part->name().c_str(), spriteArea(*part));
        view.expectInside("bottle", spriteArea(*level->_refBottle));
    });
}

}  // namespace
