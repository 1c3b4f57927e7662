// The shipped "Food2" file: it loads cleanly, every object, field, picture,
// sound, particle and animation the shake level relies on is filled in, the
// fruit chosen is the fruit shown and the shake the hall serves, and the
// things a child touches are large enough and in view where they stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "levels/Food2.h"
#include "levels/GlassTriger.h"
#include "levels/JugTriger.h"
#include "levels/KitchenDecor.h"
#include "levels/ShippedLevelScene.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"
#include "support/SceneQueries.h"

namespace {

namespace fs = std::filesystem;
using levels_test::Area;
using levels_test::colliderArea;
using levels_test::spriteArea;

using levels_test::kContent;
using levels_test::pictureExists;
using levels_test::soundExists;

// 87 pixels at 1280 x 720, where a world unit is 72.
constexpr float kSmallestTouch = 1.25f;
// The bottom 5 % of the 10-unit-high view.
constexpr float kLowestTouch = -4.5f;

// The shakes the hall serves, from 1: its LevelSelection's GlassShake.
std::vector<std::string> hallShakes() {
    std::ifstream in(kContent / "scenes" / "Selection.json");
    // A file that cannot be opened or parsed makes this throw, which fails the calling test
    // instead of giving an empty list.
    const nlohmann::json hall = nlohmann::json::parse(in);
    std::vector<std::string> shakes;
    // Objects without components count as having an empty list. A null shake is kept as an empty
    // name instead of being skipped, so each position in the result still equals the shake's
    // number.
    for (const auto& o : hall["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == "LevelSelection")
                for (const auto& shake : c["GlassShake"])
                    shakes.push_back(shake.is_null() ? "" : shake.get<std::string>());
    // Empty if no LevelSelection is found; the caller checks the size before it uses an index.
    return shakes;
}

// The base fixture is given the scene's name and the level's type; the tests then work on the
// loaded objects through level and named.
class ShakeSceneLoadTest : public levels_test::ShippedLevelSceneTest<game::Food2> {
protected:
    ShakeSceneLoadTest() : ShippedLevelSceneTest("Food2") {}
    void SetUp() override {
        // Has to come first, since level is used in the very next line.
        ShippedLevelSceneTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // these four without checking them again.
        ASSERT_TRUE(level->ObjJug && level->ObjMilk && level->ObjGlassParent && level->Grid);
    }

    // No content report, and every whirl's tracks found what they animate.
    void expectNothingReported() {
        expectNoContentReport();
        // The text is looked for anywhere in a line, so a report about any animator is caught
        // whatever object it names.
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find("animator on"), std::string::npos) << line;
    }
    // The window of the mask named, with the mask at world (x, y).
    Area windowAt(const char* mask, engine::Vec2 at) {
        engine::Object& o = named(mask);
        // The mask is really moved and stays there after the call; its own depth is kept. Later
        // calls for the same mask start from the new place.
        o.setPosition({at.x, at.y, o.position().z});
        engine::Vec2 min, max;
        // Fills both corners in world units; they are returned as left, bottom, right and top.
        o.getComponent<engine::SpriteMask>()->window(min, max);
        return {min.x, min.y, max.x, max.y};
    }
};

TEST_F(ShakeSceneLoadTest, LoadsAndBringsTheJugAndTheMilkInWithoutAContentReport) {
    // Long enough for the jug and the milk to reach their stands, which are compared below.
    engine::testkit::stepSeconds(eng, 3);
    expectNothingReported();
    EXPECT_NEAR(level->ObjJug->position().x, game::Food2::kJugStand.x, 1e-3);
    EXPECT_NEAR(level->ObjMilk->position().x, game::Food2::kMilkStand.x, 1e-3);
    // Matches on the beginning of the line, so it covers both the plain line and the one with an
    // object's name at the end.
    for (const std::string& line : log.lines()) EXPECT_FALSE(line.starts_with("milk hit")) << "nothing touches at rest";

    // Held, the milk opens the cap on the jug's lid; let go, it closes.
    engine::Object& cap = *level->ObjJug->findChild("jugcap");
    // Touches are given in screen pixels, so the milk's world position goes through the camera
    // first.
    const engine::Vec3 at = eng.mainCamera()->worldToScreenPoint(level->ObjMilk->position());
    eng.input().touchDown(0, {at.x, at.y});
    // The finger stays where it is: holding the milk is enough to open the cap, without any drag.
    engine::testkit::stepSeconds(eng, 1.2);
    EXPECT_NEAR(cap.eulerAngles().z, 80, 1e-3);
    eng.input().touchUp(0, {at.x, at.y});
    engine::testkit::stepSeconds(eng, 1.2);
    EXPECT_NEAR(cap.eulerAngles().z, 0, 1e-3);
    // Asked a second time because the cap's turning and the press have happened since the first
    // check.
    expectNothingReported();
}

TEST_F(ShakeSceneLoadTest, FiveFruitsShowInTheGridAndTheJugAndPourTheHallsShakes) {
    const std::vector<std::string> hall = hallShakes();
    // Six and not five, because the hall counts its shakes from 1 and leaves element 0 unused.
    ASSERT_EQ(hall.size(), 6u) << "the hall's shakes 1 to 5, after the unused element 0";
    // Fatal checks, since the loop below reads elements 0 to 4 of all four lists.
    ASSERT_EQ(level->JugFruit.size(), 5);
    ASSERT_EQ(level->GlassShake.size(), 5);
    ASSERT_EQ(level->MixAnim.size(), 5);
    ASSERT_EQ(level->ShakePar.size(), 5);
    engine::Object& grid = *level->Grid;
    ASSERT_EQ(grid.childCount(), 5);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("fruit " + std::to_string(k));
        EXPECT_TRUE(pictureExists(level->JugFruit[k - 1]));
        // The level's lists count from 0 and the hall's from 1: fruit 3 is GlassShake[2] here and
        // hall[3] there.
        EXPECT_EQ(level->GlassShake[k - 1].name, hall[static_cast<std::size_t>(k)]) << "the shake the hall serves";

        engine::Object& button = *grid.child(k - 1);
        expectCallsLevel(button, "SelectFruit");
        // The button's number counts from 1, while its place among the grid's children counts from
        // 0.
        EXPECT_EQ(button.findComponent<game::TapButton>()->ObjectNumber, k);
        ASSERT_EQ(button.childCount(), 1);
        EXPECT_EQ(button.child(0)->getComponent<engine::Sprite>()->picture, level->JugFruit[k - 1])
            << "the fruit on the card is the fruit in the jug";

        // Its whirl: an animator in the jug that shows that fruit's shake.
        engine::Object& mix = *level->MixAnim[k - 1];
        EXPECT_EQ(mix.parent().get(), level->ObjJug.get());
        auto* animator = mix.findComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Off in the file, so no whirl runs until its fruit is blended.
        EXPECT_FALSE(animator->enabled());
        // Switched on by hand and run for ten frames, because the picture checked next is put
        // there by the animation.
        animator->setEnabled(true);
        engine::testkit::stepFrames(eng, 10);
        EXPECT_EQ(mix.findChild("Blend")->getComponent<engine::Sprite>()->picture.name,
                  "shake/blend-" + std::to_string(k));
        EXPECT_TRUE(pictureExists(mix.findChild("Whirl")->getComponent<engine::Sprite>()->picture));
        // Off again, so that the whirls of two fruits do not run side by side in the next round.
        animator->setEnabled(false);

        // Its pour into the glass, with a sound.
        engine::Object& pour = *level->ShakePar[k - 1];
        const auto* stream = pour.findComponent<engine::ParticleEmitter>();
        ASSERT_NE(stream, nullptr);
        // A stream that played on its own would pour as soon as the scene opened.
        EXPECT_FALSE(stream->playOnAwake);
        EXPECT_TRUE(stream->withSound);
        ASSERT_NE(pour.findComponent<engine::SoundSource>(), nullptr);
        EXPECT_TRUE(soundExists(pour.findComponent<engine::SoundSource>()->clip));
    }
    // After the loop, when all five whirls have run, so a track that did not find its object has
    // had the chance to be reported.
    expectNothingReported();
}

TEST_F(ShakeSceneLoadTest, TheJugMilkGlassAndSwitchAreBuiltAsTheLevelUsesThem) {
    struct Part {
        // A reference to the level's own field, not a copy; the parts must not outlive the level.
        const engine::ObjectRef& ref;
        const char* tag;  // null: not one a target reacts to
        bool trigger;
    };
    // The jug is listed as a trigger and with a tag because it plays two parts: it takes the milk
    // and is later carried to the glass itself.
    for (const Part& p : {Part{level->ObjJug, "jug", true}, Part{level->ObjMilk, "milk", false},
                          Part{level->ObjGlassParent, nullptr, true}}) {
        engine::Object& o = *p.ref;
        SCOPED_TRACE(o.name());
        // Without a parent, local and world positions are the same, so the stands can be set with
        // either, as the tests below do for the glass.
        EXPECT_FALSE(o.parent());
        if (p.tag) {
            EXPECT_EQ(o.tag(), p.tag);
        }
        EXPECT_NE(o.findComponent<engine::Sprite>(), nullptr);
        auto* box = o.findComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isTrigger, p.trigger);
        EXPECT_NE(o.findComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_NE(level->ObjJug->findComponent<game::JugTriger>(), nullptr);
    EXPECT_NE(level->ObjGlassParent->findComponent<game::GlassTriger>(), nullptr);
    EXPECT_TRUE(pictureExists(level->ObjMilk->getComponent<engine::Sprite>()->picture));

    // What shows in the jug and the glass: empty or hidden until its step.
    ASSERT_TRUE(level->_refFruit && level->_refGlassShake);
    EXPECT_EQ(level->_refFruit->parent().get(), level->ObjJug.get());
    // Cleared means that no picture is set yet. The milk in the jug is different: its picture is
    // there from the start and is merely hidden.
    EXPECT_TRUE(level->_refFruit->getComponent<engine::Sprite>()->cleared());
    EXPECT_EQ(level->_refGlassShake->parent().get(), level->ObjGlassParent.get());
    EXPECT_TRUE(level->_refGlassShake->getComponent<engine::Sprite>()->cleared());
    engine::Object& milkInJug = named("milk-in-jug");
    EXPECT_EQ(milkInJug.parent().get(), level->ObjJug.get());
    EXPECT_FALSE(milkInJug.getComponent<engine::Sprite>()->visible());
    EXPECT_TRUE(pictureExists(milkInJug.getComponent<engine::Sprite>()->picture));
    EXPECT_TRUE(level->ObjJug->findChild("jugcap")) << "the lid's cap is part of the jug";

    // The masks show the milk and the shake.
    const auto* milkMask = named("milkmask").findComponent<engine::SpriteMask>();
    const auto* glassMask = named("glassmask").findComponent<engine::SpriteMask>();
    ASSERT_TRUE(milkMask && glassMask);
    ASSERT_EQ(milkMask->masked.size(), 1);
    // Compares the objects themselves, not their names, so a second object of the same name would
    // not pass.
    EXPECT_EQ(milkMask->masked[0].get(), &milkInJug);
    ASSERT_EQ(glassMask->masked.size(), 1);
    EXPECT_EQ(glassMask->masked[0].get(), level->_refGlassShake.get());

    engine::Object& switchOff = named("btnoff");
    expectCallsLevel(switchOff, "JugOn");
    // Its button is off at the start, so a tap before a fruit is chosen does nothing.
    EXPECT_FALSE(switchOff.findComponent<game::TapButton>()->enabled());
    // A smaller z is nearer the camera, so where the two overlap the switch lies in front.
    EXPECT_LT(switchOff.position().z, level->ObjJug->position().z) << "nearer the camera than the jug";
    EXPECT_TRUE(pictureExists(switchOff.getComponent<engine::Sprite>()->picture));
    auto* switchOn = named("btnon").findComponent<engine::Sprite>();
    ASSERT_NE(switchOn, nullptr);
    EXPECT_FALSE(switchOn->visible());
    EXPECT_TRUE(pictureExists(switchOn->picture));

    expectCallsLevel(named("BellParent"), "OnClickNext");
    EXPECT_TRUE(named("BellParent").findChild("mid"));
    expectCallsLevel(named("Back"), "Back");

    // The window and the shelf wiggle at a tap, from behind what is carried.
    for (const char* thing : {"Kitchen/Window", "Kitchen/Shelf"}) {
        SCOPED_TRACE(thing);
        engine::Object& o = named(thing);
        levels_test::expectWigglesAtATap(o);
        for (const engine::ObjectRef& carried : {level->ObjJug, level->ObjMilk})
            EXPECT_GT(o.position().z, carried->position().z);
    }
    // The layer has to exist and yet be inactive when the scene loads.
    ASSERT_TRUE(level->TransparentLayer);
    EXPECT_FALSE(level->TransparentLayer->activeSelf());
}

TEST_F(ShakeSceneLoadTest, EveryNamedSoundAndParticleIsThereOnce) {
    expectSoundsAndParticles({"show", "hide", "blender", "skratch"}, {"sceneend", "taskcomplt", "milkpar"});
    EXPECT_TRUE(named("blender").getComponent<engine::SoundSource>()->loop) << "it runs until the level stops it";
    // These are looked up by name, so a second object of the same name could be found in place of
    // the right one.
    for (const char* name : {"milkmask", "glassmask", "jugcap", "milk-in-jug", "btnon", "btnoff", "mid", "BellParent"})
        EXPECT_EQ(countNamed(name), 1) << name;
}

// At their start the masks show nothing of the milk and the shake but the
// glass's foot; at their end every bit, also while the glass jumps onto the
// tray and stands there.
TEST_F(ShakeSceneLoadTest, TheMasksShowTheMilkAndTheShakeRisingAndThenWhole) {
    // The milk in the jug is the jug's child and moves with it, so the jug has to stand in its
    // place before the milk's area is taken.
    level->ObjJug->setPosition(game::Food2::kJugStand);
    const Area milk = spriteArea(named("milk-in-jug"));
    const float milkHeight = milk.top - milk.bottom;
    // The mask keeps the height it has in the file and is moved to its final x. Up to a fifth may
    // show: for milk 3 units high, at most the lowest 0.6.
    EXPECT_LE(windowAt("milkmask", {-4.814f, named("milkmask").position().y}).top, milk.bottom + milkHeight / 5);
    const Area milkFull = windowAt("milkmask", game::Food2::kMilkMaskEnd);
    EXPECT_TRUE(milk.inside({milkFull.left, milkFull.bottom}, {milkFull.right, milkFull.top}));

    engine::Object& glass = *level->ObjGlassParent;
    // As with the jug, the glass goes to its stand first, because the shake's area is measured in
    // the world and follows it.
    glass.setLocalPosition({game::Food2::kGlassStand.x, game::Food2::kGlassStand.y, 0});
    const Area shake = spriteArea(*level->_refGlassShake);
    EXPECT_LE(windowAt("glassmask", {-0.2f, named("glassmask").position().y}).top,
              shake.bottom + (shake.top - shake.bottom) / 5);
    // The window is taken once with the mask at its end and kept in min and max; below, the glass
    // moves while the window stays.
    const Area full = windowAt("glassmask", game::Food2::kGlassMaskEnd);
    const engine::Vec2 min = {full.left, full.bottom}, max = {full.right, full.top};
    EXPECT_TRUE(shake.inside(min, max)) << "in the glass where it is poured";
    glass.setLocalPosition(game::Food2::kGlassOnTray);
    EXPECT_TRUE(spriteArea(*level->_refGlassShake).inside(min, max)) << "on the tray";
    // One unit above the tray stands for the highest point of the jump, where the shake is most
    // likely to leave the window at the top.
    glass.setLocalPosition(game::Food2::kGlassOnTray + engine::Vec3{0, 1, 0});
    EXPECT_TRUE(spriteArea(*level->_refGlassShake).inside(min, max)) << "at the top of its jump";
}

// With everything where the level brings it, what the child plays with is in
// view, every touch area is large enough and above the screen's bottom
// twentieth, and nothing that waits to be dragged starts a drop by itself.
TEST_F(ShakeSceneLoadTest, AtTheirEndPlacesThePlayThingsAreInViewAndLargeEnoughToTouch) {
    engine::Object& grid = *level->Grid;
    engine::Object& jug = *level->ObjJug;
    engine::Object& milk = *level->ObjMilk;
    engine::Object& glass = *level->ObjGlassParent;
    engine::Object& bell = named("BellParent");
    // Everything is put by hand where the level's moves would leave it, without stepping the game,
    // so no animation or drop can interfere with the measuring.
    grid.setPosition({0, -2.44f, grid.position().z});
    // The buttons are set to full size because their colliders are measured as the child finds
    // them once the grid is up.
    for (int i = 0; i < grid.childCount(); ++i) grid.child(i)->setLocalScale(engine::Vec3::one());
    jug.setPosition(game::Food2::kJugStand);
    milk.setPosition(game::Food2::kMilkStand);
    glass.setPosition({game::Food2::kGlassStand.x, game::Food2::kGlassStand.y, 0});
    bell.setLocalPosition({0, 0, 0});

    // A pair that touched at rest could count as a landing before anyone had dragged anything.
    EXPECT_FALSE(levels_test::collidersTouch(milk, jug));
    EXPECT_FALSE(levels_test::collidersTouch(milk, glass));
    EXPECT_FALSE(levels_test::collidersTouch(jug, glass));

    // Holds pointers to objects of the loaded scene. The sizes are checked in the first loop and
    // the view in the second, both over this one list.
    std::vector<std::pair<std::string, engine::Object*>> touched = {
        {"milk", &milk}, {"jug", &jug}, {"switch", &named("btnoff")}, {"bell", &bell}, {"back", &named("Back")}};
    for (int i = 0; i < grid.childCount(); ++i)
        touched.emplace_back("fruit " + std::to_string(i + 1), grid.child(i).get());
    for (const auto& [what, o] : touched) {
        SCOPED_TRACE(what);
        const Area a = colliderArea(*o);
        EXPECT_GE(a.right - a.left, kSmallestTouch);
        EXPECT_GE(a.top - a.bottom, kSmallestTouch);
        // The lower edge of the area counts, not its middle, so no part of it may reach into the
        // strip at the bottom.
        EXPECT_GE(a.bottom, kLowestTouch);
    }

    const engine::Camera* camera = eng.mainCamera();
    ASSERT_NE(camera, nullptr);
    // A wide 16:9 screen and a narrower 4:3 one; what fits at the sides of the first may be cut
    // off on the second.
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}}) {
        eng.setScreenSize(screen);
        // Read after the screen size is set, since the visible part of the world depends on it;
        // the lambda below uses the corners of this round.
        const engine::Vec2 min = camera->worldMin(), max = camera->worldMax();
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        const auto expectInView = [&](const std::string& what, const Area& a) {
            EXPECT_TRUE(a.inside(min, max))
                << what << " spans x " << a.left << ".." << a.right << ", y " << a.bottom << ".." << a.top;
        };
        for (const auto& [what, o] : touched) {
            expectInView(what + " touch", colliderArea(*o));
            // Some of these may carry no picture of their own or a cleared one; for them the touch
            // area alone is checked.
            if (o->findComponent<engine::Sprite>() && !o->findComponent<engine::Sprite>()->cleared())
                expectInView(what + " picture", spriteArea(*o));
        }
        // The jug's parts are checked one by one, because a part such as the lid can reach further
        // than the jug's own picture.
        for (engine::Object* part : jug.children()) expectInView("jug " + part->name(), spriteArea(*part));
        expectInView("glass", spriteArea(glass));
        glass.setLocalPosition(game::Food2::kGlassOnTray);
        expectInView("glass on the tray", spriteArea(glass));
        expectInView("tray", spriteArea(named("Kitchen/Tray")));
        // Back on its stand, so that the round for the second screen size starts from the same
        // arrangement as the first.
        glass.setPosition({game::Food2::kGlassStand.x, game::Food2::kGlassStand.y, 0});
    }
}

}  // namespace
