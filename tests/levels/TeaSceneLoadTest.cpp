// The shipped "Food1" file: it loads cleanly, every object, field, picture,
// sound and particle the tea level relies on is filled in, and the things a
// child touches are in view once they have arrived.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Food1.h"
#include "levels/Food1TrayHit.h"
#include "levels/Food1TrrigerStay.h"
#include "levels/Food1Trrigerhiting.h"
#include "levels/ShippedLevelScene.h"
#include "support/FixtureScenes.h"

namespace {

using levels_test::colliderArea;
using levels_test::pictureExists;
using levels_test::spriteArea;

// Ties the shared shipped-level fixture to the "Food1" scene and its controller type, so `level`
// gives the tests typed access to the controller's fields and each test body can start from the
// loaded scene.
class TeaSceneLoadTest : public levels_test::ShippedLevelSceneTest<game::Food1> {
protected:
    TeaSceneLoadTest() : ShippedLevelSceneTest("Food1") {}
};

// The grid intro (up, overlay on, six buttons one by one) reaches every object it names.
TEST_F(TeaSceneLoadTest, LoadsAndPlaysTheGridIntroWithoutAContentReport) {
    // The clock has to run here: a name the intro looks up only when its turn comes would not show
    // in a check made straight after loading.
    engine::testkit::stepSeconds(eng, 5);
    expectNoContentReport();
}

TEST_F(TeaSceneLoadTest, TheLevelControllerHasSixCupsAndEveryObject) {
    // Holds references to the controller's own arrays, not copies, so what is checked is what the
    // scene file filled in.
    struct PictureList {
        const char* name;
        const engine::Array<engine::Picture>& items;
    };
    for (const PictureList& list :
         {PictureList{"CupBottom", level->CupBottom}, PictureList{"CupUpper", level->CupUpper}}) {
        SCOPED_TRACE(list.name);
        // A fatal check, because the loop below indexes 0 to 5 and must not run over a shorter
        // array. The message counts cups from 1, so index 0 is reported as "cup 1".
        ASSERT_EQ(list.items.size(), 6);
        for (long k = 0; k < 6; ++k) EXPECT_TRUE(pictureExists(list.items[k])) << "cup " << k + 1;
    }
    struct Field {
        const char* name;
        const engine::ObjectRef& ref;
    };
    const Field fields[] = {{"Grid", level->Grid},
                            {"ObjCupParent", level->ObjCupParent},
                            {"ObjCattle", level->ObjCattle},
                            {"ObjTeaBag", level->ObjTeaBag},
                            {"ObjTeaBagCup", level->ObjTeaBagCup},
                            {"TransparentLayer", level->TransparentLayer}};
    for (const Field& f : fields) EXPECT_TRUE(f.ref) << f.name;
    // The loop above only records an empty field and goes on, so the two references dereferenced
    // below are checked again, fatally this time.
    ASSERT_TRUE(level->TransparentLayer && level->ObjTeaBagCup);
    // The overlay has to start switched off, and it must carry no box collider of its own.
    EXPECT_FALSE(level->TransparentLayer->activeSelf());
    EXPECT_EQ(level->TransparentLayer->findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(level->ObjTeaBagCup->name(), "teabagcup");
}

TEST_F(TeaSceneLoadTest, TheCupKettleTeaBagAndTraySpotAreBuiltAsTheLevelUsesThem) {
    // What each of the three objects must look like at load. Only the cup's box is a trigger; the
    // kettle and the tea bag keep solid boxes, and all three need a rigid body.
    struct Draggable {
        const engine::ObjectRef& ref;
        const char* tag;
        bool trigger;
    };
    for (const Draggable& d :
         {Draggable{level->ObjCupParent, "tray", true}, Draggable{level->ObjCattle, "cattle", false},
          Draggable{level->ObjTeaBag, "teabag", false}}) {
        ASSERT_TRUE(d.ref) << d.tag;
        engine::Object& o = *d.ref;
        SCOPED_TRACE(o.name());
        // They stand at the root of the scene, so their local and world positions are the same.
        EXPECT_FALSE(o.parent());
        EXPECT_EQ(o.tag(), d.tag);
        auto* sprite = o.findComponent<engine::Sprite>();
        ASSERT_NE(sprite, nullptr);
        // An empty picture is accepted, since an object may be drawn through its children as the
        // cup is; a picture that is named has to exist.
        EXPECT_TRUE(sprite->picture.empty() || pictureExists(sprite->picture));
        auto* box = o.findComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isTrigger, d.trigger);
        EXPECT_NE(o.findComponent<engine::Rigidbody>(), nullptr);
    }

    // The loop has already ended the test if one of the three references was empty, so they can be
    // dereferenced from here on.
    engine::Object& cup = *level->ObjCupParent;
    ASSERT_NE(cup.findComponent<game::Food1TrrigerStay>(), nullptr);
    ASSERT_NE(cup.findComponent<game::Food1Trrigerhiting>(), nullptr);
    // The cup carries both trigger behaviours, but only the first is on at load. On the tray spot,
    // checked further down, the second one is on from the start.
    EXPECT_TRUE(cup.findComponent<game::Food1TrrigerStay>()->enabled());
    EXPECT_FALSE(cup.findComponent<game::Food1Trrigerhiting>()->enabled());
    // The order matters: the checks below, and the view test with its child(1) and child(2), reach
    // the parts by index, not by name.
    const char* cupParts[] = {"tea", "Cup Back", "Cup Front", "teabagcup"};
    ASSERT_EQ(cup.childCount(), 4);
    // Filled by child index, so orders[0] is the tea and orders[3] the dipped bag. From back to
    // front the indexes must run 1, 0, 3, 2, and two equal values fail because the comparisons are
    // strict.
    std::vector<int> orders;
    for (int i = 0; i < 4; ++i) {
        engine::Object& part = *cup.child(i);
        EXPECT_EQ(part.name(), cupParts[i]);
        auto* sprite = part.findComponent<engine::Sprite>();
        ASSERT_NE(sprite, nullptr) << part.name();
        EXPECT_TRUE(pictureExists(sprite->picture)) << part.name();
        orders.push_back(sprite->sortOrder);
    }
    // Back, then tea, then the dipped bag, then the front.
    EXPECT_LT(orders[1], orders[0]);
    EXPECT_LT(orders[0], orders[3]);
    EXPECT_LT(orders[3], orders[2]);
    // The tea starts narrower than full size and the dipped bag starts fully transparent, so both
    // are present but the cup does not look filled yet.
    EXPECT_LT(cup.child(0)->localScale().x, 1.0f);
    EXPECT_EQ(level->ObjTeaBagCup->findComponent<engine::Sprite>()->color.a, 0.0f);

    engine::Object& kettle = *level->ObjCattle;
    ASSERT_EQ(kettle.childCount(), 2);
    const char* kettleParts[] = {"Pour", "Boil"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kettle.child(i)->name(), kettleParts[i]);
        auto* emitter = kettle.child(i)->findComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr) << kettleParts[i];
        // Neither emitter may start with the scene; an emitter playing on load would show before
        // the kettle has been used.
        EXPECT_FALSE(emitter->playOnAwake) << kettleParts[i];
    }

    engine::Object& traySpot = named("Tray Spot");
    auto* trayBox = traySpot.findComponent<engine::BoxCollider>();
    ASSERT_NE(trayBox, nullptr);
    EXPECT_TRUE(trayBox->isTrigger);
    EXPECT_NE(traySpot.findComponent<engine::Rigidbody>(), nullptr);
    ASSERT_NE(traySpot.findComponent<game::Food1Trrigerhiting>(), nullptr);
    EXPECT_TRUE(traySpot.findComponent<game::Food1Trrigerhiting>()->enabled());
    EXPECT_NE(traySpot.findComponent<game::Food1TrayHit>(), nullptr);
}

TEST_F(TeaSceneLoadTest, TheCupButtonsTheSwitchTheBellAndBackCallTheLevel) {
    ASSERT_TRUE(level->Grid);
    engine::Object& grid = *level->Grid;
    ASSERT_EQ(grid.childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        engine::Object& button = *grid.child(i);
        expectCallsLevel(button, "SelectCup");
        auto* tap = button.findComponent<game::TapButton>();
        ASSERT_NE(tap, nullptr);
        // Cups are numbered from 1: child 0 carries 1 and child 5 carries 6. Swapping two children
        // in the scene file without their numbers fails here.
        EXPECT_EQ(tap->ObjectNumber, i + 1);
    }

    engine::Object& switchOn = named("btnon");
    expectCallsLevel(switchOn, "CattleOn");
    // The switch is wired from the start but its button is disabled, so a tap at load does
    // nothing.
    EXPECT_FALSE(switchOn.findComponent<game::TapButton>()->enabled());
    EXPECT_EQ(switchOn.localScale(), engine::Vec3::one());
    // Nearer the camera than the kettle, so a tap on it is never the kettle's.
    EXPECT_LT(switchOn.position().z, level->ObjCattle->position().z);
    // The object stays in the scene with its sprite not visible. Its picture is checked all the
    // same, as nobody would see it missing at load.
    auto* lit = named("btnoff").findComponent<engine::Sprite>();
    ASSERT_NE(lit, nullptr);
    EXPECT_FALSE(lit->visible());
    EXPECT_TRUE(pictureExists(lit->picture));

    engine::Object& bell = named("BellParent");
    expectCallsLevel(bell, "OnClickNext");
    engine::ObjectRef dome = bell.findChild("mid");
    ASSERT_TRUE(dome);
    EXPECT_NE(dome->findComponent<engine::Sprite>(), nullptr);

    expectCallsLevel(named("Back"), "Back");
}

TEST_F(TeaSceneLoadTest, EveryNamedSoundAndParticleIsThereOnce) {
    expectSoundsAndParticles({"show", "hide"}, {"sceneend", "cupsteam", "taskcomplt"});
    // These names must be unique, so that a lookup by name can land on one object only; a second
    // "mid" anywhere would count 2 and fail.
    for (const char* name : {"tea", "mid", "btnon", "btnoff", "teabagcup", "BellParent"})
        EXPECT_EQ(countNamed(name), 1) << name;
}

// With everything where the level brings it, the pictures and touch areas
// of what the child plays with lie inside the camera's view, on a wide and
// on a squarer screen; nothing that waits to be dragged starts a drop by
// itself.
TEST_F(TeaSceneLoadTest, AtTheirEndPlacesThePlayThingsAreInViewOnWideAndSquareScreens) {
    engine::Object& grid = *level->Grid;
    engine::Object& cup = *level->ObjCupParent;
    engine::Object& kettle = *level->ObjCattle;
    engine::Object& bag = *level->ObjTeaBag;
    engine::Object& traySpot = named("Tray Spot");
    engine::Object& bell = named("BellParent");
    // Sets the end places by hand instead of playing the level up to them. The grid keeps its own
    // z, and its buttons are put at full size so that their whole area is measured.
    grid.setPosition({0, -2.44f, grid.position().z});
    for (int i = 0; i < grid.childCount(); ++i) grid.child(i)->setLocalScale(engine::Vec3::one());
    cup.setPosition({0, 0, 0});
    kettle.setPosition({4.32f, 0.71f, 0});
    bell.setLocalPosition({0, 0, 0});

    // Compares the boxes in world space, so it has to run after the objects have been moved above.
    // Both objects need a BoxCollider.
    const auto colliders = [](engine::Object& a, engine::Object& b) {
        return a.findComponent<engine::BoxCollider>()->worldBounds().overlaps(
            b.findComponent<engine::BoxCollider>()->worldBounds());
    };
    EXPECT_FALSE(colliders(bag, cup));
    EXPECT_FALSE(colliders(bag, kettle));
    EXPECT_FALSE(colliders(kettle, cup));
    EXPECT_FALSE(colliders(cup, traySpot));

    // The body runs again for the next screen shape on the same scene, so whatever it moves has to
    // be put back before it ends.
    levels_test::onWideAndSquareScreens(eng, [&](const levels_test::View& view) {
        const auto expectInView = [&](const char* what, const levels_test::Area& a) { view.expectInside(what, a); };
        for (int i = 0; i < grid.childCount(); ++i) {
            const std::string label = "cup button " + std::to_string(i + 1);
            expectInView(label.c_str(), spriteArea(*grid.child(i)));
            expectInView(label.c_str(), colliderArea(*grid.child(i)));
        }
        expectInView("cup", colliderArea(cup));
        // The cup is measured by its front, child 2, because the parent's own sprite may have no
        // picture.
        expectInView("cup picture", spriteArea(*cup.child(2)));
        expectInView("kettle", spriteArea(kettle));
        expectInView("kettle touch", colliderArea(kettle));
        expectInView("switch", colliderArea(named("btnon")));
        expectInView("tea bag", spriteArea(bag));
        expectInView("tea bag touch", colliderArea(bag));
        expectInView("tray spot", colliderArea(traySpot));
        expectInView("bell", colliderArea(bell));
        // Walks all the bell's children, so a part added to the bell later is measured too and
        // needs a sprite.
        for (engine::Object* part : bell.children()) expectInView(part->name().c_str(), spriteArea(*part));
        expectInView("back", colliderArea(named("Back")));

        // The served cup, standing on the tray.
        cup.setPosition(traySpot.position());
        expectInView("served cup picture", spriteArea(*cup.child(2)));
        expectInView("served cup back", spriteArea(*cup.child(1)));
        // Back to the middle, or the next screen shape would measure the "cup" areas on the tray.
        cup.setPosition({0, 0, 0});
    });
}

}  // namespace
