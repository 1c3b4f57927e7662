/*
 * Drives the drag handle dg through a whole engine with simulated touches: a press lifts the
 * object, a drag carries it by the point where it was gripped, and a release sends it home in a
 * hop of 0.8 s. The fixture loads one small kitchen under different scene names, because the
 * sounds, the highlight and the jug lid depend on the scene's name and the object's tag. Its
 * press, dragTo and release each send one touch and run one frame, and the tests build on that
 * count. The later tests cover handles added, doubled or removed at run time, and the events that
 * a handle raises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frame/TeaTriggerFlags.h"
#include "frame/TouchTestKit.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec3;
using game::dg;
using game::TeaTriggerFlags;
using game::testing::playedClips;
using game::testing::screenOf;

constexpr double kFrame = 1.0 / 60;
// 48 / 60 = 0.8 s. Tests step this count after a release and expect the object exactly at home, so
// it has to change together with the hop's duration.
constexpr int kHopFrames = 48;  // 0.8 s

// A kitchen with a draggable cup on a shelf, the tea cup highlight, the jug
// lid and the cheer sounds "random0" to "random15" (only 1 to 14 may play).
std::string kitchenJson(const std::string& cupTag) {
    // Each source "randomN" plays the clip "cheerN", so a played clip tells which source was
    // chosen. Sources 0 and 15 are there so that a draw outside the range would find something to
    // play and be noticed.
    std::string cheers;
    for (int k = 0; k <= 15; ++k)
        cheers += R"(, {"name": "random)" + std::to_string(k) +
                  R"(", "components": [{"type": "SoundSource", "clip": "cheer)" + std::to_string(k) +
                  R"(", "playOnAwake": false}]})";
    // The cup sits at (1, -1) under a shelf at (1, 0), so its world position is (2, -1). With the
    // two unlike each other, a mix-up of local and world space shows in the tests.
    return std::string(R"({"objects": [)") + game::testing::kMainCameraJson +
           R"(, {"name": "Shelf", "position": [1, 0], "children": [
                 {"name": "Cup", "tag": ")" +
           cupTag + R"(", "position": [1, -1], "components": [
                     {"type": "Sprite", "sortOrder": 5}, {"type": "BoxCollider"}, {"type": "dg"}]}]},
               {"name": "teabagcup", "components": [{"type": "Sprite", "color": "#ffffff40"}]},
               {"name": "jugcap", "position": [5, 3], "rotation": [0, 0, 10]})" +
           cheers + "]}";
}

class DragHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These flags are static and outlive the engine, so a value left by one test would reach
        // the next.
        TeaTriggerFlags::TrrigerhitingMouseUp = false;
        TeaTriggerFlags::TrayHitMouseUp = false;
        for (const char* name :
             {"Food1", "Food2", "Food3", "Food4", "Food5", "Food6", "Selection", "MainMenu", "Splash"}) {
            // The builder runs when a scene is loaded, not here. It reads cupTag at that moment,
            // which is how one set of scenes serves cups with different tags.
            scenes.add(name, [this, name](engine::Scene& scene) {
                std::string error;
                ASSERT_TRUE(engine::JsonSceneSource::buildFromText(
                    kitchenJson(cupTag), std::string("scenes/") + name + ".json", scene, error))
                    << error;
            });
        }
        eng.setSceneSource(&scenes);
    }

    // Loads the kitchen under a scene name and lets the handle start.
    void open(const std::string& sceneName, const std::string& tag = "Untagged") {
        // Has to be set before the load, because the scene's builder reads it.
        cupTag = tag;
        ASSERT_TRUE(eng.loadSceneNow(sceneName));
        // The handle takes its home and sort order in its first frame, so tests may rely on both
        // once this returns.
        eng.step(kFrame);
    }

    // Looked up afresh on each call, since a load replaces the scene's objects and a kept
    // reference would point to one that is gone.
    engine::Object& cup() { return *eng.scene().find("Shelf/Cup"); }
    int cupSortOrder() { return cup().findComponent<engine::Sprite>()->sortOrder; }

    void press(Vec3 world) {
        eng.input().touchDown(0, screenOf(eng, world));
        eng.step(kFrame);
    }
    void dragTo(Vec3 world) {
        eng.input().touchMove(0, screenOf(eng, world));
        eng.step(kFrame);
    }
    // The hop's 0.8 s run from the end of this frame, so a test needs kHopFrames more frames to
    // see the object land.
    void release(Vec3 world) {
        eng.input().touchUp(0, screenOf(eng, world));
        eng.step(kFrame);
    }

    // For positions that went through screen coordinates and back, which costs some rounding.
    // Where the handle sets the position itself, the tests compare exactly.
    static void expectNear(Vec3 actual, Vec3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the scenes it points
    // to and the log still exist. Keep it last.
    engine::testkit::LogCapture log;
    engine::testkit::FixtureScenes scenes;
    std::string cupTag = "Untagged";
    engine::Engine eng;
};

TEST_F(DragHandleTest, TapWithoutMovementHopsHomeOnceInPointEightSeconds) {
    open("Food1");
    // The home is the local position under the shelf, not the world position (2, -1).
    const Vec3 home{1, -1, 0};
    EXPECT_EQ(cup().findComponent<dg>()->myPos, home);
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "myPos::(1.00, -1.00, 0.00)"), log.lines().end());

    press(cup().position());
    EXPECT_EQ(cupSortOrder(), dg::kHeldSortOrder);
    // Hidden during the hold so that the check after the release proves that the release shows it
    // again.
    eng.input().setCursorVisible(false);
    release(cup().position());
    EXPECT_EQ(cupSortOrder(), 5);
    EXPECT_TRUE(eng.input().cursorVisible());
    EXPECT_EQ(playedClips(eng).size(), 1u) << "one cheer, on the press";

    // Records the height above home after each frame of the hop, to judge the shape of the whole
    // path and not just its ends.
    std::vector<float> heights;
    for (int i = 0; i < kHopFrames; ++i) {
        eng.step(kFrame);
        heights.push_back(cup().localPosition().y - home.y);
        EXPECT_FLOAT_EQ(cup().localPosition().x, home.x);
    }
    const auto peak = std::max_element(heights.begin(), heights.end());
    EXPECT_NEAR(*peak, dg::kHomeJumpPower, 0.05f) << "a hop of power 2";
    // The peak belongs to both ranges. Rising up to it and falling from it leaves no room for a
    // second bounce.
    EXPECT_TRUE(std::is_sorted(heights.begin(), peak + 1)) << "one hop: up once";
    EXPECT_TRUE(std::is_sorted(peak, heights.end(), std::greater<float>())) << "and down once";
    // Index 48 - 7 = 41 is the 42nd frame, and 42 / 60 = 0.7 s.
    EXPECT_GT(heights[kHopFrames - 7], 0.1f) << "still in the air at 0.7 s";
    EXPECT_EQ(cup().localPosition(), home) << "home exactly at 0.8 s";
}

TEST_F(DragHandleTest, HeldObjectFollowsTheFingerByItsGripAndReleaseAnywhereSendsItHome) {
    open("Selection");
    // Off the cup's centre, so a handle that put the centre under the finger would be off by this
    // much. With the finger at (3, 1) the cup must stand at (2.7, 0.8).
    const Vec3 grip{0.3f, 0.2f, 0};
    const Vec3 start = cup().position();
    press(start + grip);
    // One point comes twice in a row: a finger that rests must not make the object creep.
    for (const Vec3 finger : {Vec3{3, 1, 0}, Vec3{-4, 2.5f, 0}, Vec3{-4, 2.5f, 0}, Vec3{6, -3, 0}}) {
        dragTo(finger);
        expectNear(cup().position(), finger - grip, "the grip point stays under the finger");
        EXPECT_EQ(cupSortOrder(), dg::kHeldSortOrder);
        EXPECT_EQ(cup().findComponent<dg>()->Pos, cup().position());
    }
    release({6, -3, 0});
    // 45 frames are 0.75 s, just short of landing; the three after it complete the 0.8 s.
    engine::testkit::stepFrames(eng, kHopFrames - 3);
    EXPECT_NE(cup().localPosition(), (Vec3{1, -1, 0})) << "on its way";
    engine::testkit::stepFrames(eng, 3);
    EXPECT_EQ(cup().localPosition(), (Vec3{1, -1, 0}));
    EXPECT_EQ(cupSortOrder(), 5);
}

TEST_F(DragHandleTest, HomeIsWhereTheHandleStartedEvenAfterOtherCodeMovedTheObject) {
    open("Food3");
    // The handle has already started in open(), so this move comes too late to change its home.
    cup().setLocalPosition({3, 2, 0});
    eng.step(kFrame);
    press(cup().position());
    release(cup().position());
    engine::testkit::stepFrames(eng, kHopFrames);
    EXPECT_EQ(cup().localPosition(), (Vec3{1, -1, 0}));
}

TEST_F(DragHandleTest, PressAndReleaseAddTheTouchesOfTheLoadedScene) {
    struct Case {
        const char* scene;
        const char* tag;
        bool cheers;
        float highlightHeld;     // alpha of "teabagcup" while held
        float highlightAfter;    // after the release
        float lidHeld;           // z of "jugcap" 1 s into the hold
        float lidAfter;          // 1 s after the release
        bool trrigerhitingFlag;  // Food1Trrigerhiting's MouseUp after the release
    };
    constexpr float kUntouched = 0x40 / 255.0f;  // the highlight's alpha in the scene file
    constexpr float kShut = 10;                  // the lid's angle in the scene file
    // The highlight and the flag belong to "teabag" in Food1, the lid to "milk" or "fruit" in
    // Food2. The same tags in other scenes check that scene and tag are needed together. Only
    // MainMenu and Splash stay without a cheer.
    const Case cases[] = {
        {"Food1", "teabag", true, 0.5f, 0, kShut, kShut, true},
        {"Food1", "tray", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Food1", "milk", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Food2", "milk", true, kUntouched, kUntouched, 80, 0, false},
        {"Food2", "fruit", true, kUntouched, kUntouched, 80, 0, false},
        {"Food2", "teabag", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Selection", "teabag", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Food3", "milk", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Food4", "Untagged", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Food5", "Untagged", true, kUntouched, kUntouched, kShut, kShut, false},
        {"Food6", "fruit", true, kUntouched, kUntouched, kShut, kShut, false},
        {"MainMenu", "teabag", false, kUntouched, kUntouched, kShut, kShut, false},
        {"Splash", "milk", false, kUntouched, kUntouched, kShut, kShut, false},
    };
    // The handle is the only one drawing chances here, so a twin of the seed predicts every cheer.
    engine::Random twin(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.tag);
        // The flag is static, so loading another scene does not clear it.
        TeaTriggerFlags::TrrigerhitingMouseUp = false;
        open(c.scene, c.tag);
        const std::size_t soundsBefore = playedClips(eng).size();
        const auto highlight = [&] { return eng.scene().find("teabagcup")->findComponent<engine::Sprite>()->alpha(); };
        const auto lid = [&] { return eng.scene().find("jugcap")->localEulerAngles().z; };

        press(cup().position());
        std::vector<std::string> expectedSounds;
        // The upper bound is left out of the range, which gives 1 to 14. The twin draws only where
        // a cheer is due, so a draw by the handle in a silent scene would put the two out of step
        // and fail later cases.
        if (c.cheers) expectedSounds.push_back("cheer" + std::to_string(twin.range(1, 15)));
        const std::vector<std::string> all = playedClips(eng);
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(soundsBefore), all.end()), expectedSounds);
        EXPECT_NEAR(highlight(), c.highlightHeld, 1e-6f);
        // A second is enough for the lid to finish its swing. In Food2 with "milk" it goes from 10
        // to 80 while held and to 0 after the release, not back to the 10 of the scene file.
        engine::testkit::stepSeconds(eng, 1);
        EXPECT_NEAR(lid(), c.lidHeld, 1e-3f);

        release(cup().position());
        // Read in the release's own frame, before more time passes, so the highlight has to change
        // at once and not fade.
        EXPECT_NEAR(highlight(), c.highlightAfter, 1e-6f);
        EXPECT_EQ(TeaTriggerFlags::TrrigerhitingMouseUp, c.trrigerhitingFlag);
        EXPECT_FALSE(TeaTriggerFlags::TrayHitMouseUp) << "no release raises the tray trigger's flag";
        engine::testkit::stepSeconds(eng, 1);
        EXPECT_NEAR(lid(), c.lidAfter, 1e-3f);
        EXPECT_EQ(playedClips(eng).size(), soundsBefore + expectedSounds.size()) << "the release plays nothing";
    }
}

TEST_F(DragHandleTest, JugLidSwingsWithAnEaseOutBounce) {
    open("Food2", "milk");
    press(cup().position());
    engine::testkit::stepSeconds(eng, 0.3);
    // Within a frame of 0.3 s into the swing, where this curve is far from the gentler ones.
    const auto lidAt = [](float t) { return engine::easeLerp(engine::Ease::EaseOutBounce, 10, 80, t); };
    const float lid = eng.scene().find("jugcap")->localEulerAngles().z;
    // The window is 1.5 frames either way, 0.275 s to 0.325 s, since the swing may start a frame
    // sooner or later. On this curve that is about 50 to 66 degrees. The curve still rises there,
    // its first bounce coming after 0.36 s, so the earlier time gives the lower bound.
    EXPECT_GE(lid, lidAt(0.3f - 1.5f / 60));
    EXPECT_LE(lid, lidAt(0.3f + 1.5f / 60));
}

TEST_F(DragHandleTest, PropertyTweensPauseWhileHeldAndDestroyedHandleLeavesTheObjectAlone) {
    open("MainMenu");
    engine::TweenOptions pulse;
    pulse.x = 3;
    pulse.time = 2;
    eng.tweens().scaleTo(cup(), pulse);
    engine::testkit::stepFrames(eng, 6);

    press(cup().position());
    // Read after the press has had its frame, so this is the value at which the tween stopped.
    const float heldScale = cup().localScale().x;
    engine::testkit::stepFrames(eng, 10);
    EXPECT_FLOAT_EQ(cup().localScale().x, heldScale) << "paused while held";
    release(cup().position());
    engine::testkit::stepFrames(eng, 10);
    EXPECT_GT(cup().localScale().x, heldScale) << "going on after the release";

    // Lets the hop end before the next press. The scale tween has then run for little more than 1
    // s of its 2, so it is still under way and the check at the end can tell a paused tween from a
    // finished one.
    engine::testkit::stepFrames(eng, kHopFrames);
    const Vec3 held = cup().position();
    press(held);
    const float scaleAtDrop = cup().localScale().x;
    // Destroys only the handle, while the finger is down. The object stays, and the release that
    // would have restored its sort order and tweens no longer has a handle to act on it.
    eng.scene().destroy(*cup().findComponent<dg>());  // a drop target takes the object
    eng.step(kFrame);
    const Vec3 placed = cup().position();
    dragTo({-5, 3, 0});
    release({-5, 3, 0});
    engine::testkit::stepSeconds(eng, 1);
    EXPECT_EQ(cup().position(), placed) << "neither follows nor hops home";
    EXPECT_EQ(cupSortOrder(), dg::kHeldSortOrder) << "left as held";
    EXPECT_FLOAT_EQ(cup().localScale().x, scaleAtDrop) << "its tweens stay paused";
}

TEST_F(DragHandleTest, HandleAddedAtRunTimeBringsItsColliderAndTakesHomeOnTheNextFrame) {
    open("Selection");
    engine::Object& sponge = eng.scene().createObject("Sponge");
    sponge.addComponent<engine::Sprite>().sortOrder = 7;
    sponge.addComponent<dg>();
    // No frame has run since the handle was added, so the collider must come with the adding
    // itself.
    ASSERT_NE(sponge.findComponent<engine::BoxCollider>(), nullptr) << "at the same moment";
    // The home is taken in the handle's first frame, so a position set between the adding and that
    // frame still counts.
    sponge.setPosition({-3, 2, 0});  // put onto the table before the handle starts
    eng.step(kFrame);
    EXPECT_EQ(sponge.findComponent<dg>()->myPos, (Vec3{-3, 2, 0}));
    EXPECT_EQ(sponge.findComponent<dg>()->Sortorder, 7);

    // Taken away with its collider, the object no longer answers a press; a new handle makes it draggable again.
    eng.scene().destroy(*sponge.findComponent<dg>());
    // The collider stays behind when the handle goes, so it has to be removed by itself for the
    // object to stop answering.
    eng.scene().destroy(*sponge.findComponent<engine::BoxCollider>());
    eng.step(kFrame);
    press(sponge.position());
    EXPECT_EQ(sponge.findComponent<engine::Sprite>()->sortOrder, 7);
    release(sponge.position());

    sponge.addComponent<dg>();
    eng.step(kFrame);
    press(sponge.position());
    EXPECT_EQ(sponge.findComponent<engine::Sprite>()->sortOrder, dg::kHeldSortOrder);
    release(sponge.position());
    // The second handle has brought a collider again, since the first was gone, and has not left
    // two.
    EXPECT_EQ(sponge.findComponents<engine::BoxCollider>().size(), 1u);
}

// A finger resting on a thing when its handle comes (the milk pressed as it
// lands): the handle takes nothing of that press, so its home is where the
// thing stands, and the next press carries it as any other.
TEST_F(DragHandleTest, AHandleOfferedUnderARestingFingerWaitsForTheNextPress) {
    open("Food2");
    engine::Object& milk = eng.scene().createObject("Milk");
    milk.setPosition({-3, 2, 0});
    milk.addComponent<engine::Sprite>().sortOrder = 7;
    milk.addComponent<engine::BoxCollider>();
    // press() already runs one frame, so 1 adds no more and 30 adds 29. The handle thus comes
    // right after the press in one round and half a second into the hold in the other.
    for (const int framesHeldBefore : {1, 30}) {
        SCOPED_TRACE(framesHeldBefore);
        press(milk.position());
        engine::testkit::stepFrames(eng, framesHeldBefore - 1);
        milk.addComponent<dg>();
        eng.step(kFrame);
        dragTo({2, -1, 0});
        dragTo({3, -2, 0});
        expectNear(milk.position(), {-3, 2, 0}, "the resting finger does not move it");
        expectNear(milk.findComponent<dg>()->myPos, {-3, 2, 0}, "home");
        release({3, -2, 0});
        // The handle never took the press, so the release must not start a hop; the time of a
        // whole one passes to show it.
        engine::testkit::stepFrames(eng, kHopFrames);
        expectNear(milk.position(), {-3, 2, 0}, "no hop from nowhere");
        EXPECT_EQ(milk.findComponent<engine::Sprite>()->sortOrder, 7);

        press(milk.position());
        dragTo({1, 1, 0});
        expectNear(milk.position(), {1, 1, 0}, "the next press carries it");
        EXPECT_EQ(milk.findComponent<engine::Sprite>()->sortOrder, dg::kHeldSortOrder);
        release({1, 1, 0});
        engine::testkit::stepFrames(eng, kHopFrames);
        expectNear(milk.position(), {-3, 2, 0}, "and it hops home");
        // The next round has to add a new handle under a resting finger. With this one still
        // there, adding would only hand it back.
        eng.scene().destroy(*milk.findComponent<dg>());
        eng.step(kFrame);
    }
}

TEST_F(DragHandleTest, AnObjectNeverCarriesTwoHandlesAndTheRemovalLeavesNone) {
    open("Food1");
    engine::Object& kettle = eng.scene().createObject("Kettle");
    kettle.addComponent<engine::Sprite>();
    dg& first = kettle.addComponent<dg>();
    // A child's second tap runs the step that adds the handle again.
    EXPECT_EQ(&kettle.addComponent<dg>(), &first);
    EXPECT_EQ(kettle.addComponent("dg"), &first) << "by name too, as scene files and copies add it";
    EXPECT_EQ(kettle.findComponents<dg>().size(), 1u);
    // One line for each refused adding above, by type and by name.
    EXPECT_EQ(log.count("\"Kettle\" already has a dg: it keeps that one and no second is added"), 2);
    eng.step(kFrame);
    EXPECT_EQ(log.count("myPos::(0.00, 0.00, 0.00)"), 1) << "one handle started";

    // A copy of an object brings its own single handle.
    engine::Object& copy = eng.scene().instantiate(kettle, nullptr);
    EXPECT_EQ(copy.findComponents<dg>().size(), 1u);

    // Walks the object's own component list instead of asking findComponents, so a handle that had
    // stayed on the list would be counted.
    const auto handles = [&] {
        return std::count_if(kettle.components().begin(), kettle.components().end(),
                             [](const auto& c) { return dynamic_cast<dg*>(c.get()) != nullptr; });
    };
    game::removeDragHandle(kettle);
    eng.step(kFrame);
    EXPECT_EQ(handles(), 0);

    // A handle on its way out does not stand in for a new one asked for in the same frame.
    kettle.addComponent<dg>();
    eng.step(kFrame);
    game::removeDragHandle(kettle);
    // No frame runs between the removal and this adding, so the old handle is still on its way
    // out. The new one must be a handle of its own, and after the frame the only one left.
    dg& fresh = kettle.addComponent<dg>();
    eng.step(kFrame);
    EXPECT_EQ(handles(), 1);
    EXPECT_EQ(kettle.findComponent<dg>(), &fresh);
}

TEST_F(DragHandleTest, RemovalDuringTheHopHomeLeavesTheObjectWhereTheTargetPutIt) {
    open("Selection");
    const Vec3 home = cup().localPosition();
    press(cup().position());
    dragTo({-4, 2, 0});
    release({-4, 2, 0});
    // 24 frames are 0.4 s, halfway through the hop.
    engine::testkit::stepFrames(eng, kHopFrames / 2);
    ASSERT_NE(cup().localPosition(), home) << "hopping home";

    // A drop target meets the hopping object, places it and takes it out of the hand.
    const Vec3 placed{2.5f, -1.5f, 0};
    cup().setLocalPosition(placed);
    // Placed first and released after, with no frame between. If the hop outlived the handle, it
    // would move the object again in the next frame and end at home within the 48 frames stepped
    // below.
    game::removeDragHandle(cup());
    engine::testkit::stepFrames(eng, kHopFrames);
    EXPECT_EQ(cup().localPosition(), placed);
}

TEST_F(DragHandleTest, EventsFollowPressDragAndRelease) {
    open("MainMenu");
    dg& handle = *cup().findComponent<dg>();
    std::vector<std::string> heard;
    handle.ActionDownEvent.subscribe([&] { heard.push_back("down"); });
    // This token is kept because the second half takes the move listener away and leaves the other
    // two.
    const auto move = handle.ActionMoveEvent.subscribe([&] { heard.push_back("move"); });
    handle.ActionUpEvent.subscribe([&] { heard.push_back("up"); });

    press(cup().position());
    dragTo({0, 0, 0});
    eng.step(kFrame);  // held still: a drag step all the same
    release({0, 0, 0});
    // Neither the press nor the release raises a move of its own; the two moves come from the drag
    // and from the frame held still.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "move", "move", "up"}));

    heard.clear();
    handle.ActionMoveEvent.unsubscribe(move);
    // The hop has to be over before the next press, so that the cup is gripped at rest.
    engine::testkit::stepFrames(eng, kHopFrames);
    press(cup().position());
    dragTo({0, 0, 0});
    release({0, 0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DragHandleTest, EventSubscriptionsHoldUpUnderThreadsAndChangesDuringARaise) {
    open("MainMenu");
    dg& handle = *cup().findComponent<dg>();
    std::atomic<int> heard = 0;
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    // One list for each thread, so the threads share nothing but the event under test.
    std::vector<std::vector<game::Event<dg>::Token>> tokens(kThreads);
    const auto onThreads = [&](const std::function<void(int)>& work) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
        // Waits for the threads to finish, so an event is raised only when no subscribing or
        // unsubscribing is still going on.
        for (auto& thread : threads) thread.join();
    };
    onThreads([&](int t) {
        for (int i = 0; i < kEach; ++i) tokens[t].push_back(handle.ActionDownEvent.subscribe([&] { ++heard; }));
    });
    press(cup().position());
    release(cup().position());
    // 4 * 250 = 1000 listeners, each called once by the one press. A subscription lost between
    // threads would lower the count.
    EXPECT_EQ(heard, kThreads * kEach);

    onThreads([&](int t) {
        for (const auto token : tokens[t]) handle.ActionDownEvent.unsubscribe(token);
    });
    // Declared before the subscription because the listener refers to it, and reads it only when
    // called, by which time the token has been stored.
    game::Event<dg>::Token once = 0;
    once = handle.ActionUpEvent.subscribe([&] {
        ++heard;
        handle.ActionUpEvent.unsubscribe(once);  // leaves while being called
    });
    heard = 0;
    for (int tap = 0; tap < 2; ++tap) {
        engine::testkit::stepFrames(eng, kHopFrames);
        press(cup().position());
        release(cup().position());
    }
    // The presses add nothing, as the 1000 listeners have left. The first release calls the
    // remaining one, which removes itself, so the second finds none: 1 in all.
    EXPECT_EQ(heard, 1);
}

}  // namespace
