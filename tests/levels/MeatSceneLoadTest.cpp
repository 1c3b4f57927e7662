// The shipped "Food4" file: it loads and plays to the bell without a content
// report, every field, picture, sound and particle the meat level relies on
// is filled in, the cuts are the hall's, and what a child touches is in view
// and big enough.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coins/ScoreHandling.h"
#include "hub/LevelSelection.h"
#include "levels/ChildTouches.h"
#include "levels/Food4.h"
#include "levels/GlassTriger.h"
#include "levels/ShippedLevelScene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/FrameTrack.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/FixtureScenes.h"

namespace {

using game::Food4;
using levels_test::colliderArea;
using levels_test::expectTouchable;
using levels_test::pictureExists;
using levels_test::spriteArea;
using levels_test::View;

// The places a finger goes are worked out from the loaded scene and the level's constants rather
// than written as numbers, so a tap or a drop follows an object that is moved in the scene file.
class MeatSceneLoadTest : public levels_test::ShippedLevelSceneTest<Food4> {
protected:
    MeatSceneLoadTest() : ShippedLevelSceneTest("Food4") {}

    // The drop target is found by its GlassTriger component, not by a name.
    engine::Object& dropTarget() {
        engine::Object* target = nullptr;
        eng.scene().forEachObject([&](engine::Object& o) {
            // The first match is kept: once target is set, the remaining objects are passed over.
            if (!target && o.findComponent<game::GlassTriger>()) target = &o;
        });
        EXPECT_NE(target, nullptr);
        // With no target the expectation above has already failed; the level's own object is
        // returned so that the reference stays valid and the rest of the test can still report.
        return target ? *target : level->object();
    }
    // The plate's place of the meat, in the world.
    engine::Vec3 servedPlace() { return level->_refBakedMeat->parent()->transformPoint(game::GlassTriger::kMeatPlace); }
    // The middle of the touch area rather than the object's own position, so a tap lands even
    // where the collider sits off centre. An area from 1 to 3 across gives 2.
    engine::Vec3 middleOf(engine::Object& o) {
        const levels_test::Area a = colliderArea(o);
        return {(a.left + a.right) / 2, (a.bottom + a.top) / 2, 0};
    }
};

TEST_F(MeatSceneLoadTest, PlaysFromTheChoiceToTheBellWithoutAContentReport) {
    // Read before play starts, because the check at the end is on the ten coins gained and not on
    // a total.
    const int coins = game::ScoreHandling::instance->MainScore;
    engine::testkit::stepSeconds(eng, 5);
    // Children count from 0 and cuts from 1, so child 2 is the card of cut 3. That is why MeatType
    // 3 and the picture hall/meat-3 are expected below.
    levels_test::tapAt(eng, middleOf(*level->Grid->child(2)));
    engine::testkit::stepSeconds(eng, 5);
    // The switch is loaded with its button off, so this tap works only if the level has turned it
    // on within the five seconds after the choice.
    levels_test::tapAt(eng, middleOf(named("stove-button-on")));
    engine::testkit::stepSeconds(eng, 6);
    // The place is worked out before the drag begins, through the parent the meat has at that
    // moment.
    levels_test::dragTo(eng, *level->_refBakedMeat, servedPlace());
    engine::testkit::stepSeconds(eng, 3);

    // Asked for after the whole play, so that reports made along the way, and not just at loading,
    // are counted.
    expectNoContentReport();
    EXPECT_EQ(eng.prefs().getInt("MeatType", 0), 3);
    EXPECT_EQ(level->_refBakedMeat->getComponent<engine::Sprite>()->picture.name, "hall/meat-3");
    // An exact match: the meat must end on the constant itself, not merely near the spot where the
    // finger let go.
    EXPECT_EQ(level->_refBakedMeat->localPosition(), game::GlassTriger::kMeatPlace);
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
    EXPECT_NEAR(named("BellParent").localPosition().x, Food4::kLevel.bellEnd.x, 1e-4) << "the bell has come";
}

// The cooked cuts are the hall's meat pictures, number for number, so the
// cut chosen is the cut served; the cards show the raw cut that goes into
// the pan.
TEST_F(MeatSceneLoadTest, TheSevenCutsAreTheHallsAndTheirCardsShowThemRaw) {
    // The hall gets an engine of its own, so that loading it leaves the level's scene standing for
    // the comparison. It must outlive the pointer taken from its scene below.
    engine::Engine hall;
    hall.setSceneSource(&scenes);
    hall.setBuildList(game::buildOrder());
    ASSERT_TRUE(hall.loadSceneNow("Selection"));
    const auto* served = engine::testkit::firstComponentOf<game::LevelSelection>(hall.scene());
    ASSERT_NE(served, nullptr);

    // Eight is the unused element 0 and the seven cuts. The sizes are asserted because the loop
    // reads up to index 7.
    ASSERT_EQ(level->AllMeatUnbaked.size(), 8);
    ASSERT_EQ(level->AllMeatbaked.size(), 8);
    EXPECT_TRUE(level->AllMeatUnbaked[0].empty() && level->AllMeatbaked[0].empty()) << "element 0 is never used";
    ASSERT_TRUE(level->Grid);
    ASSERT_EQ(level->Grid->childCount(), 7);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("cut " + std::to_string(k));
        // The whole picture is compared with the hall's element of the same number, so swapping
        // two cuts on one side alone fails here.
        EXPECT_EQ(level->AllMeatbaked[k], served->Meat[k]);
        EXPECT_TRUE(pictureExists(level->AllMeatUnbaked[k]));
        EXPECT_NE(level->AllMeatUnbaked[k], level->AllMeatbaked[k]);
        // Card k is child k - 1 but carries the number k: the first card, child 0, reports cut 1.
        // Reordering the grid's children therefore breaks the match even if each card is right by
        // itself.
        engine::Object& card = *level->Grid->child(k - 1);
        expectCallsLevel(card, "SelectedMeat");
        EXPECT_EQ(card.findComponent<game::TapButton>()->ObjectNumber, k);
        // Asserted, since the next line reads child 0 without a null check.
        ASSERT_EQ(card.childCount(), 1);
        EXPECT_EQ(card.child(0)->getComponent<engine::Sprite>()->picture, level->AllMeatUnbaked[k]);
    }
}

// This looks at the level before any tap, so the states checked are those from which the level's
// steps set out.
TEST_F(MeatSceneLoadTest, TheStovePanMeatPlateAndDropTargetAreBuiltAsTheLevelUsesThem) {
    ASSERT_TRUE(level->_refMeat && level->_refBakedMeat && level->CookingAnim && level->TransparentLayer);
    engine::Object& rawMeat = *level->_refMeat;
    engine::Object& cooked = *level->_refBakedMeat;
    const auto* rawSprite = rawMeat.findComponent<engine::Sprite>();
    const auto* cookedSprite = cooked.findComponent<engine::Sprite>();
    ASSERT_TRUE(rawSprite && cookedSprite);
    // The two cuts are hidden in different ways. The raw one is opaque with its sprite off, so
    // switching it on shows it at once; the cooked one has alpha 0, so it can come up gradually.
    EXPECT_FALSE(rawSprite->visible());
    EXPECT_EQ(rawSprite->color.a, 1);
    EXPECT_EQ(cookedSprite->color.a, 0) << "the frying fades it in";
    EXPECT_EQ(cooked.tag(), "meat");
    EXPECT_NE(cooked.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(cooked.findComponent<engine::Rigidbody>(), nullptr);
    // One parent for both cuts means their local positions are measured in the same space, which
    // is what lets the cooked cut wait exactly where the raw one lands.
    EXPECT_EQ(cooked.parent().get(), rawMeat.parent().get());
    EXPECT_EQ(cooked.localPosition(), Food4::kMeatInPan) << "where the raw cut lands";
    // The raw cut shows where its card stood: its space is the grid's when it is up.
    EXPECT_NEAR(rawMeat.parent()->position().x, 0, 1e-4);
    // The same height at which the last test of this file sets the grid, so a card's local place
    // names the same spot in both spaces.
    EXPECT_NEAR(rawMeat.parent()->position().y, -2.44, 1e-4);
    EXPECT_GT(rawSprite->sortOrder, level->TransparentLayer->findComponent<engine::Sprite>()->sortOrder)
        << "seen over the overlay as the grid hides";
    EXPECT_FALSE(level->TransparentLayer->activeSelf());

    engine::Object& anim = *level->CookingAnim;
    ASSERT_NE(anim.findComponent<engine::Animator>(), nullptr);
    // Off at loading, so nothing burns before the stove is used.
    EXPECT_FALSE(anim.findComponent<engine::Animator>()->enabled());
    ASSERT_NE(anim.findComponent<engine::Sprite>(), nullptr);
    const auto tracks = anim.findComponents<engine::FrameTrack>();
    // Without this an Animator with no tracks would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(tracks.empty());
    for (const engine::FrameTrack* track : tracks) {
        EXPECT_EQ(track->problem(), "");
        for (const engine::Picture& frame : track->pictures) EXPECT_TRUE(pictureExists(frame)) << frame.name;
    }

    engine::Object& switchOn = named("stove-button-on");
    expectCallsLevel(switchOn, "StoveOn");
    // Wired to the level but not yet tappable: the stove has no meat on it at this point.
    EXPECT_FALSE(game::tapEnabled(switchOn));
    const auto* off = named("stove-button-off").findComponent<engine::Sprite>();
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->visible());

    engine::Object& plate = named("plate-big");
    EXPECT_EQ(plate.parent().get(), cooked.parent().get()) << "its place is the meat's space";
    EXPECT_NE(plate.localPosition(), Food4::kPlatePlace) << "it slides in";
    // A lower sort order is drawn first, so the served meat shows on top of the plate.
    EXPECT_LT(plate.findComponent<engine::Sprite>()->sortOrder, game::GlassTriger::kMeatSortOrder);

    engine::Object& target = dropTarget();
    const auto* box = target.findComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The target needs both a trigger box and a body.
    EXPECT_TRUE(box->isTrigger);
    EXPECT_NE(target.findComponent<engine::Rigidbody>(), nullptr);
    const engine::Vec3 onPlate = servedPlace();
    const engine::Bounds b = box->worldBounds();
    EXPECT_TRUE(onPlate.x > b.min.x && onPlate.x < b.max.x && onPlate.y > b.min.y && onPlate.y < b.max.y)
        << "over the plate's place";
    // The reverse of the check above: the boxes must be apart until the child carries the meat
    // over, or the drop could count without a drag.
    EXPECT_FALSE(b.overlaps(cooked.findComponent<engine::BoxCollider>()->worldBounds()))
        << "the meat in the pan lands nowhere by itself";
    // The cards, when up, are nearer the camera than the meat and the target.
    EXPECT_LT(level->Grid->position().z, cooked.position().z - 0.5f);
    // Nearer means a smaller z, by more than half a unit: with the target at z 0, the grid has to
    // stand below -0.5.
    EXPECT_LT(level->Grid->position().z, target.position().z - 0.5f);
}

TEST_F(MeatSceneLoadTest, EverySoundParticlePictureTheBellAndBackAreThere) {
    expectSoundsAndParticles({"frying"}, {"sceneend", "taskcomplt"});
    levels_test::expectEveryPictureDrawn(eng.scene());
    // These objects are looked up by name, so a second one of the same name would leave open which
    // is meant.
    for (const char* name : {"BellParent", "mid", "Back", "plate-big", "stove-button-on", "stove-button-off"})
        EXPECT_EQ(countNamed(name), 1) << name;
    expectCallsLevel(named("BellParent"), "OnClickNext");
    expectCallsLevel(named("Back"), "Back");
    EXPECT_TRUE(named("frying").findComponent<engine::SoundSource>()->loop) << "it sizzles as long as it fries";
}

TEST_F(MeatSceneLoadTest, AtTheirEndPlacesThePlayThingsAreInViewAndFitSmallHands) {
    engine::Object& grid = *level->Grid;
    // Only x and y are set. The grid keeps its z, and with it its place in front of the meat.
    grid.setPosition({0, -2.44f, grid.position().z});
    // The cards are measured at full size, scale one, whatever scale they were loaded with.
    for (int i = 0; i < grid.childCount(); ++i) grid.child(i)->setLocalScale(engine::Vec3::one());
    named("BellParent").setLocalPosition(Food4::kLevel.bellEnd);
    named("plate-big").setLocalPosition(Food4::kPlatePlace);

    for (int i = 0; i < grid.childCount(); ++i)
        expectTouchable("cut card " + std::to_string(i + 1), colliderArea(*grid.child(i)));
    expectTouchable("stove switch", colliderArea(named("stove-button-on")));
    expectTouchable("meat in the pan", colliderArea(*level->_refBakedMeat));
    expectTouchable("bell", colliderArea(named("BellParent")));
    expectTouchable("back", colliderArea(named("Back")));
    // Everything is caught by reference and measured anew at each call, so the second use below
    // sees the meat where it has been moved to.
    const auto expectPlayThingsInside = [&](const View& view) {
        for (int i = 0; i < grid.childCount(); ++i) view.expectInside("cut card", colliderArea(*grid.child(i)));
        view.expectInside("stove switch", colliderArea(named("stove-button-on")));
        view.expectInside("meat", colliderArea(*level->_refBakedMeat));
        view.expectInside("meat picture", spriteArea(*level->_refBakedMeat));
        view.expectInside("plate", spriteArea(named("plate-big")));
        view.expectInside("plate's drop area", colliderArea(dropTarget()));
        view.expectInside("bell", colliderArea(named("BellParent")));
        // The bell's pictures are checked one by one, as they may reach beyond its touch area.
        for (engine::Object* part : named("BellParent").children())
            view.expectInside(part->name().c_str(), spriteArea(*part));
        view.expectInside("back", colliderArea(named("Back")));
    };
    levels_test::onWideAndSquareScreens(eng, expectPlayThingsInside);

    // The meat served on its plate.
    level->_refBakedMeat->setLocalPosition(game::GlassTriger::kMeatPlace);
    // The served meat has another scale as well as another place, and both decide whether its
    // picture still fits the screen.
    level->_refBakedMeat->setLocalScale({game::GlassTriger::kMeatScale, game::GlassTriger::kMeatScale, 1});
    levels_test::onWideAndSquareScreens(eng, expectPlayThingsInside);
}

}  // namespace
