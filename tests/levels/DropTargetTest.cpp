// The two drop targets of the jug, the glass, the plates, the oven, the tray
// and the pan, on a small room that carries both targets and all four level
// controllers (asleep, their class-wide slots set by hand), loaded under each
// scene name in turn. What a target does is read off the dropped object, the
// target itself, the log and the first visible step of what it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "coins/ScoreHandling.h"
#include "effects/SimpleScale.h"
#include "frame/dg.h"
#include "levels/Food4.h"
#include "levels/Food5.h"
#include "levels/Food6.h"
#include "levels/ShakeKitchen.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "support/LogCapture.h"

namespace {

using levels_test::KitchenGame;

// These places repeat the positions written in dropRoomJson and must change together with them.
// The glass area reaches from -1 to 1 and the jug's from -7 to -5 in x, while an object one unit
// wide at x 6 starts at 5.5, clear of both.
const engine::Vec3 kGlassAt = {0, 0, 0};
const engine::Vec3 kJugAt = {-6, 0, 0};
const engine::Vec3 kAside = {6, 3, 0};
// The same 20 as the dropped object's Sprite in the room. A case that names no sort order expects
// to find this value untouched.
constexpr int kHeldSortOrder = 20;

// The room: the glass target (GlassTriger) and the jug target (JugTriger),
// the dropped object with its handle and pulse, and what the branches and
// the steps they start reach by name.
std::string dropRoomJson(const std::string& name, const std::string& tag) {
    // The dropped object's name is spliced into the slots of all four controllers, so one room
    // serves every case whatever is dropped. The text goes in unescaped: a name or tag with a
    // quote or a backslash would break the JSON.
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food2", "components": [{"type": "Food2", "enabled": false,
        "GlassShake": ["s1", "s2", "s3", "s4", "s5"], "_refGlassShake": "Glass/Shake",
        "ShakePar": ["Pour 1", "Pour 2", "Pour 3", "Pour 4", "Pour 5"],
        "ObjJug": ")" +
           name + R"(", "ObjMilk": ")" + name + R"(", "ObjGlassParent": "Glass"}]},
      {"name": "Food4", "components": [{"type": "Food4", "enabled": false, "_refBakedMeat": ")" +
           name + R"("}]},
      {"name": "Food5", "components": [{"type": "Food5", "enabled": false, "PizzaParent": ")" +
           name + R"("}]},
      {"name": "Food6", "components": [{"type": "Food6", "enabled": false, "Grid": "Grid",
        "TransparentLayer": "Layer", "ObjJug": ")" +
           name + R"(", "BakedPasta": ")" + name + R"("}]},
      {"name": "Glass", "position": [0, 0, 0], "components": [
        {"type": "Sprite"},
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
        {"type": "Rigidbody"},
        {"type": "GlassTriger"}], "children": [
          {"name": "Shake", "components": [{"type": "Sprite"}]}]},
      {"name": "Jug", "position": [-6, 0, 0], "components": [
        {"type": "Sprite"},
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
        {"type": "Rigidbody"},
        {"type": "JugTriger"}], "children": [
          {"name": "milk-in-jug", "components": [{"type": "Sprite", "enabled": false}]}]},
      {"name": ")" +
           name + R"(", "tag": ")" + tag + R"(", "position": [6, 3, 0], "components": [
        {"type": "Sprite", "sortOrder": 20},
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "dg"},
        {"type": "SimpleScale"}]},
      {"name": "jugcap", "position": [-6, 1.5, 0]},
      {"name": "pasta", "components": [{"type": "Sprite", "enabled": false}]},
      {"name": "open-door", "components": [{"type": "Sprite"}]},
      {"name": "closed-door", "components": [{"type": "Sprite", "enabled": false}]},
      {"name": "ovensound", "components": [{"type": "SoundSource", "clip": "sizzle", "playOnAwake": false}]},
      {"name": "waterpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
      {"name": "milkpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
      {"name": "milkmask"},
      {"name": "glassmask"},
      {"name": "Grid", "position": [0, -12, -2], "children": [)" +
           levels_test::choiceButtonsJson(3, "Button", -7, "Food6", "SelectedBottle") + R"(]},
      {"name": "Layer", "active": false})" +
           levels_test::fiveObjectsJson("Pour ", R"({"type": "ParticleEmitter", "playOnAwake": false})") +
           levels_test::kitchenFrameJson("Food4", "[4, -3, 0]", "[0, 8, 0]") + "]}";
}

// The room loaded as scene, with the four controllers in their slots.
struct DropRoom : KitchenGame {
    // The scene has to be open before the controllers can be found. Their instance slots belong to
    // the class and not to the room, so each new room points them at its own objects.
    DropRoom(const std::string& sceneName, const std::string& droppedName, const std::string& tag)
        : KitchenGame(sceneName, dropRoomJson(droppedName, tag)), name(droppedName) {
        open();
        game::Food2::instance = engine::Ref<game::Food2>(find("Food2").findComponent<game::Food2>());
        game::Food4::instance = engine::Ref<game::Food4>(find("Food4").findComponent<game::Food4>());
        game::Food5::instance = engine::Ref<game::Food5>(find("Food5").findComponent<game::Food5>());
        game::Food6::instance = engine::Ref<game::Food6>(find("Food6").findComponent<game::Food6>());
        // Picks the third shake of the lists in the room: "s3" for the picture and "Pour 3" for
        // the particles.
        game::Food2::instance->SelectFruitNo = 3;
        stepSeconds(0.1);
    }

    // Looked up by name on each call, so a case must not use a name the room already holds, such
    // as "Jug" or "Glass".
    engine::Object& dropped() { return find(name); }
    // Another object of that tag, with a handle, set aside.
    engine::Object& another(const std::string& other, const std::string& tag) {
        engine::Object& o = eng.scene().createObject(other);
        o.setTag(tag);
        // Set aside before the collider is added, so that its touch area first exists away from
        // both targets.
        o.setPosition(kAside);
        o.addComponent<engine::Sprite>();
        o.addComponent<engine::BoxCollider>();
        o.addComponent<game::dg>();
        eng.step(levels_test::kFrame);
        return o;
    }
    // The object enters the target's area; the frame after.
    void dropOn(engine::Object& o, engine::Vec3 target) {
        o.setPosition(target);
        eng.step(levels_test::kFrame);
        eng.step(levels_test::kFrame);
    }
    // Counts the cheers played so far, so callers compare a count from before the drop with one
    // from after it.
    int cheers() {
        const auto clips = game::testing::playedClips(eng);
        return static_cast<int>(std::count(clips.begin(), clips.end(), "yay"));
    }
    int coins() const { return game::ScoreHandling::instance->MainScore; }

    std::string name;
};

// Kept means the target still has its Rigidbody and an enabled collider, Disabled that both are
// there but the collider is off, and Removed that both components are gone.
enum class Target { Kept, Disabled, Removed };

// One row of the table. An empty optional does not mean the same in each column: without a sort
// order the held 20 is expected, without a scale or a turn nothing is checked, and the place
// depends on whether the handle is gone.
struct Case {
    const char* scene;
    const char* tag;
    const char* name;
    bool onJug;  // dropped on JugTriger rather than GlassTriger
    // The log lines after "milk hit" + name, in order.
    std::vector<std::string> lines;
    bool handleGone, colliderGone, pulseGone;
    // Unset with the handle gone means the object is already on its way somewhere, so the common
    // check leaves its position alone and the row's last step may read it instead.
    std::optional<engine::Vec3> place;  // local, at once; unset: where it came if kept in hand
    std::optional<float> scale;         // x and y, at once
    std::optional<int> sortOrder;
    // Filling this in makes the test run one second before the row's last step, so that step then
    // starts a second later.
    std::optional<float> turnedTo;  // z degrees a second later
    Target target;
    int cheers;
    // The first visible step of what the branch starts.
    std::function<void(DropRoom&)> then;
};

// Brings an angle into -180 to 180, so that a turn stored as 340 compares equal to the -20 a case
// asks for, while 80 stays 80.
float degreesAround0(float degrees) { return std::remainder(degrees, 360.0f); }

// Shared by the glass and the jug rows: the fruit ends at the same place whichever target took it.
// Both rows check a turn first, so these positions are read about two seconds after the drop.
void fruitHopsIntoTheJug(DropRoom& room) {
    room.stepSeconds(1);
    const engine::Vec3 at = room.dropped().localPosition();
    EXPECT_NEAR(at.x, -1.02, 1e-3);
    EXPECT_NEAR(at.y, 4.68, 1e-3);
    EXPECT_NEAR(room.find("jugcap").eulerAngles().z, 80, 1e-3) << "the lid opens";
}

// The score is read after the drop but before the wait, so the 10 coins have to arrive within the
// first second here. The bell gets one second more to reach its local end place, which differs
// between the scenes.
void theBellComes(DropRoom& room, engine::Vec3 bellEnd) {
    const int coins = room.coins();
    room.stepSeconds(1);
    EXPECT_EQ(room.coins(), coins + 10);
    room.stepSeconds(1);
    const engine::Vec3 bell = room.find("BellParent").localPosition();
    EXPECT_NEAR(bell.x, bellEnd.x, 1e-3);
    EXPECT_NEAR(bell.y, bellEnd.y, 1e-3);
}

// The columns: scene, tag, name, on the jug; log lines; handle, collider and
// pulse gone; place, scale, sort order, turned to; the target; cheers; then.
// clang-format off
const std::vector<Case>& cases() {
    constexpr auto kNone = std::nullopt;
    // Built once and handed out by reference. The steps in the rows capture nothing, so no state
    // passes from one room to the next.
    static const std::vector<Case> all = {
        {"Food2", "jug", "Blender Jug", false, {"jug hit", "animNo::s3"}, true, true, false,
         engine::Vec3{-1.78f, 1.58f, 0}, 1.0f, 5, -20, Target::Kept, 1,
         [](DropRoom& room) {
             EXPECT_EQ(room.find("Glass/Shake").getComponent<engine::Sprite>()->picture.name, "s3");
             room.stepSeconds(1);
             EXPECT_TRUE(room.find("Pour 3").getComponent<engine::ParticleEmitter>()->isPlaying());
             // The neighbouring emitter must stay quiet, which catches a number that is off by
             // one.
             EXPECT_FALSE(room.find("Pour 2").getComponent<engine::ParticleEmitter>()->isPlaying());
         }},
        {"Food2", "fruit", "Banana", false, {}, true, false, false, kNone, kNone, kNone, 80, Target::Kept, 1,
         fruitHopsIntoTheJug},
        {"Food2", "meat", "Steak", false, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
        {"Food4", "meat", "Steak", false, {"Level Complete"}, true, true, true, engine::Vec3{4.74f, -0.15f, 0},
         1.2f, 6, kNone, Target::Kept, 1,
         [](DropRoom& room) { theBellComes(room, {-3.7f, 0, 0}); }},
        {"Food4", "pizza", "Pizza", false, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
        {"Food5", "pizza", "Pizza", false, {"meat hit"}, true, true, true, engine::Vec3{-4.78f, 2.13f, 0}, 0.6f,
         kNone, kNone, Target::Disabled, 1,
         [](DropRoom& room) {
             // No time is stepped before this, so the doors must have changed within the two
             // frames of the drop. The room starts with the open door shown and the closed one
             // hidden.
             EXPECT_TRUE(room.find("closed-door").getComponent<engine::Sprite>()->enabled()) << "the oven shuts";
             EXPECT_FALSE(room.find("open-door").getComponent<engine::Sprite>()->enabled());
         }},
        {"Food5", "tray", "Baked Pizza", false, {"meat hit", "level complete"}, true, true, true,
         engine::Vec3{-0.24f, -0.87f, 0}, 1.0f, kNone, kNone, Target::Kept, 1,
         [](DropRoom& room) { theBellComes(room, {5.03f, 0, 0}); }},
        {"Food5", "jug", "Blender Jug", false, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
        {"Food6", "jug", "Water Jug", false, {"pan hit"}, true, true, true, kNone, kNone, kNone, kNone,
         Target::Removed, 1,
         [](DropRoom& room) {
             // Read straight after the drop. The row leaves its place unset, so this is the only
             // check of where the jug went.
             const engine::Vec3 at = room.dropped().localPosition();
             EXPECT_NEAR(at.x, -2, 1e-3) << "the jug goes over the pan to pour";
             EXPECT_NEAR(at.y, 1.45, 1e-3);
         }},
        {"Food6", "readypasta", "Pasta Bowl", false, {"pan hit"}, true, true, true, kNone, kNone, kNone, kNone,
         Target::Removed, 1,
         [](DropRoom& room) {
             EXPECT_FALSE(room.dropped().getComponent<engine::Sprite>()->enabled()) << "its picture goes";
             EXPECT_TRUE(room.find("pasta").getComponent<engine::Sprite>()->enabled()) << "the plate's shows";
             room.stepSeconds(1.1);
             EXPECT_TRUE(room.find("Layer").activeSelf()) << "the sauce grid comes up";
             // The grid starts at y -12 in this room, so reaching -2.44 shows that it has really
             // come up.
             EXPECT_NEAR(room.find("Grid").position().y, -2.44, 1e-3);
         }},
        {"Food6", "tray", "Baked Pizza", false, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
        // Scenes without a branch: only the line.
        {"Food3", "jug", "Blender Jug", false, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
        {"Kitchen", "meat", "Steak", false, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
        // The jug's own target.
        {"Food2", "milk", "Milk Carton", true, {"milk hit"}, true, true, false, engine::Vec3{-3.59f, 2.39f, 0},
         kNone, 0, 80, Target::Kept, 0,
         [](DropRoom& room) {
             EXPECT_TRUE(room.find("Jug/milk-in-jug").getComponent<engine::Sprite>()->enabled());
             room.stepSeconds(1);
             // The emitter does not play on awake, so finding it playing shows that the drop
             // started it.
             EXPECT_TRUE(room.find("milkpar").getComponent<engine::ParticleEmitter>()->isPlaying()) << "it pours";
         }},
        {"Food2", "fruit", "Banana", true, {}, true, false, false, kNone, kNone, kNone, 80, Target::Kept, 0,
         fruitHopsIntoTheJug},
        {"Food2", "jug", "Blender Jug", true, {}, false, false, false, kNone, kNone, kNone, kNone, Target::Kept, 0,
         nullptr},
    };
    return all;
}
// clang-format on

class DropTargetTest : public ::testing::Test {
protected:
    // The game manager outlives the test, so its count of active characters is put back to 0 for
    // whichever test runs next.
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }
    engine::testkit::LogCapture log;
};

TEST_F(DropTargetTest, EachSceneAndTagDoesItsOwnStepsAndNoOther) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.onJug ? "JugTriger" : "GlassTriger") + " in " + c.scene + ", tag \"" + c.tag + "\"");
        // A fresh room for each row, since a drop can strip the object and the target of
        // components for good.
        DropRoom room(c.scene, c.name, c.tag);
        engine::Object& o = room.dropped();
        const engine::Object& target = room.find(c.onJug ? "Jug" : "Glass");
        const int cheersBefore = room.cheers();
        // Cleared after the room is built, so that the log holds only what the drop writes.
        log.clear();
        room.dropOn(o, c.onJug ? kJugAt : kGlassAt);

        // Each row expects this line first, even where the scene has no branch. The name follows
        // without a space, as in "milk hitBanana".
        std::vector<std::string> expected = {"milk hit" + std::string(c.name)};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // Taking the smaller size keeps the copy inside a log that is too short, which then fails
        // the comparison. Lines beyond the expected ones are cut off and pass here.
        const std::size_t shown = std::min(log.lines().size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(log.lines().begin(), log.lines().begin() + long(shown)), expected);
        // Comparing the two truth values checks both ways: a handle that should have stayed fails
        // just as one that should have gone.
        EXPECT_EQ(o.findComponent<game::dg>() == nullptr, c.handleGone);
        EXPECT_EQ(o.findComponent<engine::BoxCollider>() == nullptr, c.colliderGone);
        EXPECT_EQ(o.findComponent<game::SimpleScale>() == nullptr, c.pulseGone);
        // The steak on the glass in Food2 keeps its handle and names no place, so it must lie at
        // 0, 0. The banana there loses its handle and names none, so its position is skipped.
        if (c.place || !c.handleGone) {
            // Placed at once, or left where it came.
            const engine::Vec3 at = o.localPosition();
            const engine::Vec3 place = c.place.value_or(c.onJug ? kJugAt : kGlassAt);
            EXPECT_NEAR(at.x, place.x, 1e-3);
            EXPECT_NEAR(at.y, place.y, 1e-3);
        }
        if (c.scale) {
            EXPECT_NEAR(o.localScale().x, *c.scale, 1e-4);
            EXPECT_NEAR(o.localScale().y, *c.scale, 1e-4);
        }
        EXPECT_EQ(o.getComponent<engine::Sprite>()->sortOrder, c.sortOrder.value_or(kHeldSortOrder));
        const auto* box = target.findComponent<engine::BoxCollider>();
        EXPECT_EQ(box == nullptr, c.target == Target::Removed);
        EXPECT_EQ(target.findComponent<engine::Rigidbody>() == nullptr, c.target == Target::Removed);
        if (box) {
            EXPECT_EQ(box->enabled(), c.target == Target::Kept);
        }
        EXPECT_EQ(room.cheers() - cheersBefore, c.cheers);
        // An object still in hand means that no branch ran, so here the whole log is held to one
        // line, which the shortened comparison above cannot do.
        if (!c.handleGone) {
            EXPECT_EQ(log.lines().size(), 1u) << "nothing but the line";
        }

        // The turn takes time, unlike the place and scale checked above, so the clock moves only
        // after those have been read.
        if (c.turnedTo) {
            engine::testkit::stepSeconds(room.eng, 1);
            EXPECT_NEAR(degreesAround0(o.eulerAngles().z), *c.turnedTo, 1e-3);
        }
        if (c.then) c.then(room);
    }
}

// The oven, the pan and the plate of the pasta close behind what they take;
// the glass and the jug take nothing twice because the object loses its
// collider.
TEST_F(DropTargetTest, AClosedTargetMakesNoContactWithASecondObject) {
    // The three rows of the table whose target ends Disabled or Removed.
    const struct {
        const char* scene;
        const char* tag;
    } closing[] = {{"Food5", "pizza"}, {"Food6", "jug"}, {"Food6", "readypasta"}};
    for (const auto& c : closing) {
        SCOPED_TRACE(std::string(c.scene) + ", tag \"" + c.tag + "\"");
        DropRoom room(c.scene, "First", c.tag);
        room.dropOn(room.dropped(), kGlassAt);
        // Made only after the first object has been taken, and the counts below start after that
        // too, so whatever they show comes from the second.
        engine::Object& second = room.another("Second", c.tag);
        const int cheers = room.cheers();
        log.clear();
        room.dropOn(second, kGlassAt);
        room.stepSeconds(0.2);
        // A target writes this line even for a tag it has no branch for, so its absence shows that
        // there was no contact at all, not merely that the object was refused.
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "milk hitSecond"), 0);
        EXPECT_NE(second.findComponent<game::dg>(), nullptr) << "still in the child's hand";
        EXPECT_EQ(room.cheers(), cheers);
    }
}

}  // namespace
