/*
 * Drives a tap button through its press in a real engine: growing, sounds, sprites, messages sent
 * by name, sliding off and back, rival fingers, things lying in front, and the back key. The
 * fixture builds a small hall from JSON text, puts touches in at the screen points of world places
 * and then steps the engine, which lets the button react. What the button sends lands in a
 * receiver that writes it, with its frame number, to one file-wide list. The tests compare that
 * list with what they expect, along with clips played, scale and sprite id. Looped tests that
 * reuse the list clear it before each case, because it outlives a single tap and even a single
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/TapButton.h"
#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::TapButton;
using game::testing::playedClips;
using game::testing::screenOf;

// One message as the receiver got it: the method with its argument written out, such as
// "LoadLevel(3)" or "Back()", and the engine frame it arrived in, so that tests can check timing
// as well as content.
struct Call {
    std::string what;
    std::uint64_t frame;
};
// Kept outside the receiver because the scene builder makes that object from JSON, and one test
// uses a fresh engine per case. SetUp empties it, so no test sees the calls of the one before.
std::vector<Call> g_calls;

// What the buttons reach by name: one method with a number, one without.
class TapProbeTarget : public engine::BehaviourOf<TapProbeTarget> {
public:
    TB_TYPE(TapProbeTarget)
    static void declare(engine::ClassDecl<TapProbeTarget>& d) {
        // The names given here are the ones a button's TouchDown and TouchUp are matched against.
        // A name left out of this table is reported as a method no behaviour has, even if the
        // class has such a function.
        d.method("LoadLevel", &TapProbeTarget::LoadLevel).method("Back", &TapProbeTarget::Back);
    }
    void LoadLevel(int no) { record("LoadLevel(" + std::to_string(no) + ")"); }
    void Back() { record("Back()"); }

private:
    // Takes the frame from the engine this object lives in, so with a test's own engine the
    // numbers count that engine's steps and not the fixture's.
    void record(std::string what) { g_calls.push_back({std::move(what), engine().time().frame}); }
};

// Lets the JSON scenes below ask for this class by the type name "TapProbeTarget".
TB_REGISTER(TapProbeTarget)

// The hall's receiver, a sheet of bubble sprites, an order bubble at (-3, 0)
// that brings its own collider, and a bell at (3, 0).
constexpr const char* kHallObjects = R"(,
    {"name": "Hall", "components": [{"type": "TapProbeTarget"}]},
    {"name": "Sheet", "components": [{"type": "SpriteCollection", "sprites": ["bubble_up", "bubble_down", "bubble_pressed"]}]},
    {"name": "Bubble", "position": [-3, 0], "scale": [2, 2, 1], "components": [
        {"type": "ToolkitSprite", "collection": "Sheet", "spriteId": 0},
        {"type": "TapButton", "targetObject": "Hall", "TouchUp": "LoadLevel", "ObjectNumber": 3,
         "buttonDownSprite": "bubble_down", "buttonUpSprite": "bubble_up", "buttonPressedSprite": "bubble_pressed",
         "buttonDownSound": "tap_down", "buttonUpSound": "tap_off", "buttonPressedSound": "tap_done"}]},
    {"name": "Bell", "position": [3, 0], "components": [
        {"type": "BoxCollider"},
        {"type": "TapButton", "targetObject": "Hall", "TouchUp": "Back", "targetScale": 1}]}
)";

class TapButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // The text of the hall's objects starts with a comma, so it has to come straight after the
        // camera's entry; the closing brackets are added last.
        build(std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kHallObjects + "]}");
    }

    // Adds the objects to whatever the scene already holds, so a test can call it again to put
    // more things beside the hall. The one step lets the new behaviours start, which is when a
    // button brings its collider and resolves its sprite names. The log is emptied after that, so
    // tests compare only the lines they cause themselves.
    void build(const std::string& json) {
        std::string error;
        ASSERT_TRUE(engine::JsonSceneSource::buildFromText(json, "scenes/Hall.json", eng.scene(), error)) << error;
        eng.step(kFrame);
        log.clear();
    }

    // The result of the search is dereferenced at once, so the name must be in the scene; the two
    // helpers below also need the component to be there.
    engine::Object& object(const char* name) { return *eng.scene().find(name); }
    TapButton& button(const char* name) { return *object(name).findComponent<TapButton>(); }
    int spriteOf(const char* name) { return object(name).findComponent<engine::ToolkitSprite>()->spriteId; }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        // Drops the frame numbers, for the tests that care only about which messages came and in
        // what order.
        for (const Call& c : g_calls) out.push_back(c.what);
        return out;
    }

    void down(int finger, Vec3 world) { eng.input().touchDown(finger, screenOf(eng, world)); }
    void move(int finger, Vec3 world) { eng.input().touchMove(finger, screenOf(eng, world)); }
    void up(int finger, Vec3 world) { eng.input().touchUp(finger, screenOf(eng, world)); }
    void seconds(double s) { engine::testkit::stepSeconds(eng, s); }
    // A whole tap on a button, with every grow, shrink and pressed wait done.
    void tap(Vec3 world) {
        down(0, world);
        // Growing takes 0.05 s, so the button is at full size well before the finger lifts. The
        // 0.6 s after the release cover the 0.05 s shrink and the 0.3 s of the pressed sprite,
        // which leaves the button at rest for the next tap.
        seconds(0.2);
        up(0, world);
        seconds(0.6);
    }

    static constexpr double kFrame = 1.0 / 60;
    // These two points must match the positions of "Bubble" and "Bell" in the scene text above.
    static constexpr Vec3 kBubble{-3, 0, 0};
    static constexpr Vec3 kBell{3, 0, 0};
    static constexpr Vec3 kFloor{0, -3, 0};  // no collider there

    // Declared before the engine, so it is made first and destroyed last, and is in place for the
    // engine's whole life.
    engine::testkit::LogCapture log;
    engine::Engine eng;
};

// Runs one button through pairs of press and release messages. The number goes along as the
// argument unless it is 0, and then the method is called with none: "Back" accepts that, while
// "LoadLevel" wants an int and is not run, which leaves a log line instead of a call. A missing
// target is reported for the press message but passed over silently for the release message.
TEST_F(TapButtonTest, MessagesCarryObjectNumberUnlessItIsZero) {
    struct Case {
        const char* name;
        int objectNumber;
        const char* touchDown;
        const char* touchUp;
        bool hasTarget;
        std::vector<std::string> calls;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"bubble of slot 3 on release", 3, "", "LoadLevel", true, {"LoadLevel(3)"}, {}},
        {"bubble of slot 3 on press", 3, "LoadLevel", "", true, {"LoadLevel(3)"}, {}},
        {"both, in order", 5, "LoadLevel", "LoadLevel", true, {"LoadLevel(5)", "LoadLevel(5)"}, {}},
        {"0 sends no argument", 0, "", "Back", true, {"Back()"}, {}},
        {"0 sends no argument, even to a method that wants one",
         0,
         "",
         "LoadLevel",
         true,
         {},
         {"Call \"LoadLevel\" on \"Hall\": TapProbeTarget.LoadLevel takes an int, given no argument"}},
        {"a method no one has", 2, "", "Open", true, {}, {"Call \"Open\" on \"Hall\": no behaviour has this method"}},
        {"press message without a target is reported",
         3,
         "LoadLevel",
         "",
         false,
         {},
         {"TapButton.routine: missing targetObject"}},
        {"release message without a target is not sent", 3, "", "LoadLevel", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        TapButton& bubble = button("Bubble");
        // The cases share one button, so all four fields are set every time and nothing carries
        // over from the case before.
        bubble.ObjectNumber = c.objectNumber;
        bubble.TouchDown = c.touchDown;
        bubble.TouchUp = c.touchUp;
        bubble.targetObject = engine::ObjectRef(c.hasTarget ? &object("Hall") : nullptr);
        // The line above replaces the whole reference, so its label is set again; the expected
        // report "missing targetObject" names the field by it.
        bubble.targetObject.setLabel("targetObject");
        log.clear();
        tap(kBubble);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

// Follows one press in steps of a few frames, first with game time running and then with it
// stopped. Both passes expect the same moments, which shows that the press runs on real time and
// that a button still works in a paused game.
TEST_F(TapButtonTest, DefaultPressGrowsSoundsAndShowsItsSpritesOnRealTime) {
    for (const bool gamePaused : {false, true}) {
        SCOPED_TRACE(gamePaused ? "game time stopped" : "game time running");
        g_calls.clear();
        eng.setPaused(gamePaused);
        engine::Object& bubble = object("Bubble");
        const Vec3 rest{2, 2, 1};
        // The list of played clips keeps growing from pass to pass, so the second pass has to skip
        // what the first one played.
        const std::size_t soundsBefore = playedClips(eng).size();
        const auto newSounds = [&] {
            const auto all = playedClips(eng);
            return std::vector<std::string>(all.begin() + static_cast<long>(soundsBefore), all.end());
        };

        down(0, kBubble);
        seconds(0.03);
        EXPECT_GT(bubble.localScale().x, rest.x);
        EXPECT_LT(bubble.localScale().x, rest.x * 1.1f) << "halfway through the grow";
        EXPECT_TRUE(newSounds().empty()) << "the down sound waits for the grow";
        seconds(0.03);
        // The whole scale is multiplied, depth included: 2, 2, 1 becomes 2.2, 2.2, 1.1. The
        // comparison is exact, so the grow must end on its target and not just near it.
        EXPECT_EQ(bubble.localScale(), (Vec3{2.2f, 2.2f, 1.1f})) << "1.1 times its rest scale after 0.05 s";
        // Ids follow the order of the names in "Sheet": 0 is bubble_up, 1 is bubble_down, 2 is
        // bubble_pressed.
        EXPECT_EQ(spriteOf("Bubble"), 1) << "down sprite";
        EXPECT_EQ(newSounds(), (std::vector<std::string>{"tap_down"}));

        seconds(1);
        EXPECT_EQ(bubble.localScale(), (Vec3{2.2f, 2.2f, 1.1f})) << "held";
        EXPECT_TRUE(g_calls.empty());
        up(0, kBubble);
        seconds(0.03);
        EXPECT_LT(bubble.localScale().x, rest.x * 1.1f);
        EXPECT_GT(bubble.localScale().x, rest.x) << "halfway through the shrink";
        EXPECT_TRUE(g_calls.empty()) << "the release message waits for the shrink";
        seconds(0.03);
        EXPECT_EQ(bubble.localScale(), rest);
        EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"}));
        EXPECT_EQ(newSounds(), (std::vector<std::string>{"tap_down", "tap_done"}));
        EXPECT_EQ(spriteOf("Bubble"), 2) << "pressed sprite";
        // Since the release 0.03 + 0.03 + 0.2 = 0.26 s have passed, still short of the 0.3 s; the
        // next 0.1 s bring it to 0.36 s, past the change back to the up sprite.
        seconds(0.2);
        EXPECT_EQ(spriteOf("Bubble"), 2) << "still pressed 0.26 s after the tap";
        seconds(0.1);
        EXPECT_EQ(spriteOf("Bubble"), 0) << "up sprite once 0.3 s have passed";
        EXPECT_FALSE(button("Bubble").buttonDown);
    }
}

// The bell's targetScale of 1 leaves nothing to grow or shrink, so neither message has an
// animation to wait for.
TEST_F(TapButtonTest, WithoutThePressAnimationMessagesGoOutInTheFramesOfTheTouch) {
    TapButton& bell = button("Bell");
    bell.TouchDown = "Back";
    down(0, kBell);
    eng.step(kFrame);
    // Read after the step, the counter still holds the number of the frame just run, the same one
    // the receiver noted during it.
    const std::uint64_t pressFrame = eng.time().frame;
    seconds(0.5);
    up(0, kBell);
    eng.step(kFrame);
    const std::uint64_t releaseFrame = eng.time().frame;
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].frame, pressFrame);
    EXPECT_EQ(g_calls[1].frame, releaseFrame);
    EXPECT_EQ(object("Bell").localScale(), Vec3::one()) << "never grew";
}

// Leaving the button plays the up sound and raises the up event, but sends no message. Coming back
// replays the down sound and event without sending TouchDown again, so "off and back" still ends
// with two calls: one for the press and one for the release. The pressed event and sound come only
// when the finger lifts on the button.
TEST_F(TapButtonTest, SlidingOffSendsNoReleaseMessageAndSlidingBackResumesThePress) {
    struct Case {
        const char* name;
        std::vector<Vec3> path;  // where the finger goes after the press, before it lifts at the last point
        std::vector<std::string> calls;
        std::vector<std::string> sounds;
        std::vector<std::string> events;
    };
    // The press message is LoadLevel(3) as well, so one entry in the calls means that only the
    // press was sent, and two mean that the release counted as a tap.
    const Case cases[] = {
        {"off and released outside", {kFloor}, {"LoadLevel(3)"}, {"tap_down", "tap_off"}, {"down", "up"}},
        {"off and back, released on it",
         {kFloor, kBubble},
         {"LoadLevel(3)", "LoadLevel(3)"},
         {"tap_down", "tap_off", "tap_down", "tap_done"},
         {"down", "up", "down", "up", "pressed"}},
        {"staying on it",
         {kBubble + Vec3{0.4f, 0.4f, 0}},
         {"LoadLevel(3)", "LoadLevel(3)"},
         {"tap_down", "tap_done"},
         {"down", "up", "pressed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        TapButton& bubble = button("Bubble");
        bubble.TouchDown = "LoadLevel";
        std::vector<std::string> events;
        // The handlers write to a list that lives for one case only, so they are unsubscribed at
        // the end of the loop body; left in place, they would write to a destroyed list in the
        // next case.
        const auto d = bubble.ButtonDownEvent.subscribe([&](TapButton&) { events.push_back("down"); });
        const auto u = bubble.ButtonUpEvent.subscribe([&](TapButton&) { events.push_back("up"); });
        const auto p = bubble.ButtonPressedEvent.subscribe([&](TapButton&) { events.push_back("pressed"); });
        const std::size_t soundsBefore = playedClips(eng).size();

        down(0, kBubble);
        seconds(0.2);
        for (const Vec3 at : c.path) {
            move(0, at);
            seconds(0.2);
        }
        up(0, c.path.back());
        seconds(0.6);

        EXPECT_EQ(calls(), c.calls);
        const auto all = playedClips(eng);
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(soundsBefore), all.end()), c.sounds);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(object("Bubble").localScale(), (Vec3{2, 2, 1}));
        EXPECT_EQ(spriteOf("Bubble"), 0);
        EXPECT_FALSE(bubble.buttonDown);
        bubble.ButtonDownEvent.unsubscribe(d);
        bubble.ButtonUpEvent.unsubscribe(u);
        bubble.ButtonPressedEvent.unsubscribe(p);
    }
}

TEST_F(TapButtonTest, AutoFireIsRaisedEveryFrameTheTouchIsHeldOnTheButton) {
    TapButton& bell = button("Bell");
    int fired = 0;
    bell.ButtonAutoFireEvent.subscribe([&](TapButton& b) {
        EXPECT_EQ(&b, &bell);
        ++fired;
    });
    down(0, kBell);
    engine::testkit::stepFrames(eng, 10);
    // Ten steps give ten events, so the frame in which the press begins counts too.
    EXPECT_EQ(fired, 10);
    move(0, kFloor);
    engine::testkit::stepFrames(eng, 10);
    EXPECT_EQ(fired, 10) << "not while off the button";
    up(0, kFloor);
    eng.step(kFrame);
}

// Being enabled matters at the moment a touch begins. A press that began while the button was on
// is carried through to its release message, even if the button is switched off in between.
TEST_F(TapButtonTest, DisabledButtonIgnoresNewTouchesButFinishesAPressInProgress) {
    TapButton& bell = button("Bell");
    bell.setEnabled(false);
    tap(kBell);
    EXPECT_TRUE(g_calls.empty());

    bell.setEnabled(true);
    down(0, kBell);
    eng.step(kFrame);
    up(0, kBell);
    eng.step(kFrame);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Back()"})) << "tappable on the next frame";

    g_calls.clear();
    // Gives the tap before time to finish, its 0.3 s pressed wait included, so that the next touch
    // starts a press of its own.
    seconds(0.5);
    down(0, kBell);
    eng.step(kFrame);
    bell.setEnabled(false);
    up(0, kBell);
    eng.step(kFrame);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Back()"}));
}

// A choice grid hides its cards while a finger still holds one: the card
// shrinks away and is switched off, and the press, finishing, leaves it so.
// Put back to its size at the press, it stood over the next step for good.
TEST_F(TapButtonTest, AButtonSwitchedOffDuringItsPressKeepsTheSizeItWasGiven) {
    engine::Object& bubble = object("Bubble");
    down(0, kBubble);
    seconds(0.05);
    // Shrinks the card over 0.3 s while the finger still holds it, as a grid does when it hides
    // its choices. The 0.5 s that follow let this finish before the finger lifts, so the release
    // finds a size of 0 and must not write the rest size of 2 over it.
    eng.tweens().scaleTo(bubble, engine::TweenOptions{}.toXY(0, 0).over(0.3f));
    button("Bubble").setEnabled(false);
    seconds(0.5);
    up(0, kBubble);
    seconds(1);
    EXPECT_EQ(bubble.localScale().x, 0);
    EXPECT_EQ(bubble.localScale().y, 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"})) << "the press in progress still ends as a tap";
}

// Presses are told apart by finger: letting go of the bell leaves the bubble held, and a finger
// landing on a button that is already held starts nothing, so lifting it sends nothing either. The
// bubble sends its one message when finger 0, which began the press, lifts.
TEST_F(TapButtonTest, EachFingerDrivesItsOwnButtonAndAHeldButtonTakesNoSecondFinger) {
    down(0, kBubble);
    seconds(0.1);
    down(1, kBell);
    seconds(0.1);
    down(2, kBubble);  // on the bubble that finger 0 already holds
    seconds(0.1);
    up(1, kBell);
    seconds(0.1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Back()"})) << "only the bell was let go";
    up(2, kBubble);
    seconds(0.1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Back()"})) << "the third finger never pressed the bubble";
    EXPECT_TRUE(button("Bubble").buttonDown);
    up(0, kBubble);
    seconds(0.1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Back()", "LoadLevel(3)"}));
}

TEST_F(TapButtonTest, WithoutMultiTouchOnlyTheFirstFingerPresses) {
    // With this off, finger 1 is ignored from touch to release, and the press of finger 0 goes on
    // undisturbed.
    eng.input().setMultiTouchEnabled(false);
    down(0, kBubble);
    seconds(0.1);
    down(1, kBell);
    seconds(0.1);
    up(1, kBell);
    seconds(0.1);
    EXPECT_TRUE(g_calls.empty()) << "a second finger is no pointer here";
    up(0, kBubble);
    seconds(0.1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"}));
}

// Smaller z is nearer the camera here. A box 0.02 in front of the bell's face (-0.52 against -0.5)
// blocks the press, while one only 0.005 in front (-0.505) does not, so the margin lies between
// the two. The blocker has no button of its own: a bare collider is enough to block.
TEST_F(TapButtonTest, PressBeginsOnlyWhenNoOtherColliderIsInFront) {
    struct Case {
        const char* name;
        float blockerFront;  // front face of a box over the bell, whose own front face is at z = -0.5
        bool presses;
    };
    const Case cases[] = {
        {"well in front", -1, false},
        {"just over the margin in front", -0.52f, false},
        {"within the margin", -0.505f, true},
        {"behind", 2, true},
    };
    engine::Object& blocker = eng.scene().createObject("Blocker");
    blocker.addComponent<engine::BoxCollider>().size = {1, 1, 0.2f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // The box is 0.2 deep, so its centre goes 0.1 behind the wanted front face: for -0.52 it
        // stands at z = -0.42.
        blocker.setPosition({kBell.x, kBell.y, c.blockerFront + 0.1f});
        tap(kBell);
        EXPECT_EQ(!g_calls.empty(), c.presses);
    }
}

// The bell stands at x = 4, so a camera at x = 4 sees it in the middle of the screen, while the
// main camera sees it elsewhere. Each case taps both screen points in turn, and only the tap that
// fits the button's camera can reach it.
TEST_F(TapButtonTest, CameraComesFromTheFieldThenAParentThenTheToolkitThenTheMainCamera) {
    struct Case {
        const char* name;
        const char* viewCamera;  // the field as the scene sets it
        bool cameraOnParent;
        bool toolkitCamera;
        bool pressedAtScreenCentre;  // only a camera at x = 4 sees the button there
    };
    const Case cases[] = {
        {"the scene's own camera", "\"Side Camera\"", false, false, true},
        {"the parent's camera", "null", true, false, true},
        {"the parent's before the toolkit's", "null", true, true, true},
        {"the toolkit's camera", "null", false, true, true},
        {"the main camera", "null", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine own;
        g_calls.clear();
        const std::string away = R"({"type": "Camera", "orthographicSize": 5})";
        // The rig is at (4, 0, -10) and the bell at (0, 0, 10) within it, which puts the bell at
        // (4, 0, 0) in the world. The side camera and the toolkit camera's object are there in
        // every case, so the last case also shows that a camera merely standing in the scene is
        // not picked up.
        const std::string json =
            std::string(R"({"objects": [)") + game::testing::kMainCameraJson + R"(,
            {"name": "Hall", "components": [{"type": "TapProbeTarget"}]},
            {"name": "Side Camera", "position": [4, 0, -10], "components": [)" +
            away + "]}," + R"({"name": "Toolkit Camera", "position": [4, 0, -10], "components": [)" + away +
            (c.toolkitCamera ? R"(, {"type": "ToolkitCamera"})" : "") + "]}," +
            R"({"name": "Rig", "position": [4, 0, -10], "components": [)" + (c.cameraOnParent ? away : "") +
            R"(], "children": [{"name": "Bell", "position": [0, 0, 10], "components": [
                {"type": "TapButton", "targetObject": "Hall", "TouchUp": "Back", "targetScale": 1,
                 "viewCamera": )" +
            c.viewCamera + "}]}]}]}";
        std::string error;
        ASSERT_TRUE(engine::JsonSceneSource::buildFromText(json, "scenes/Cameras.json", own.scene(), error)) << error;
        own.step(kFrame);
        const Vec2 centre{own.screenSize().x / 2, own.screenSize().y / 2};
        const Vec2 seenByMain = screenOf(own, {4, 0, 0});
        // The centre has to come first, because the check below tells the two taps apart by how
        // early the message came.
        for (const Vec2 at : {centre, seenByMain}) {
            own.input().touchDown(0, at);
            engine::testkit::stepFrames(own, 2);
            own.input().touchUp(0, at);
            engine::testkit::stepSeconds(own, 0.5);
        }
        EXPECT_EQ(calls(), (std::vector<std::string>{"Back()"}));
        // The check above lets the test run on when it fails, so this one stops it before the
        // first entry of an empty list is read.
        ASSERT_FALSE(g_calls.empty());
        // A hit at the centre arrives within the first few steps: one to start the scene, two with
        // the finger down, then the release. The second tap begins only after another half second
        // of steps, well past frame 10.
        EXPECT_EQ(g_calls[0].frame < 10, c.pressedAtScreenCentre) << "which of the two taps pressed it";
    }
}

// The bubble has neither collider nor sound source in the scene text, yet both are there after the
// fixture's first step. The bell brings its own collider and names no sounds or sprites, so it
// gets no second collider, no source and no sprite id.
TEST_F(TapButtonTest, StartBringsAColliderAndASoundSourceWhenMissingAndResolvesSpriteIds) {
    engine::Object& bubble = object("Bubble");
    const auto* box = bubble.findComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec3{1, 1, TapButton::kAddedColliderDepth}));
    const auto* source = bubble.findComponent<engine::SoundSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_EQ(button("Bubble").buttonDownSpriteId, 1);
    EXPECT_EQ(button("Bubble").buttonUpSpriteId, 0);
    EXPECT_EQ(button("Bubble").buttonPressedSpriteId, 2);

    engine::Object& bell = object("Bell");
    EXPECT_EQ(bell.findComponents<engine::BoxCollider>().size(), 1u);
    EXPECT_EQ(bell.findComponent<engine::BoxCollider>()->size, Vec3::one()) << "its own collider, untouched";
    EXPECT_EQ(bell.findComponent<engine::SoundSource>(), nullptr) << "no sounds, no source";
    EXPECT_EQ(button("Bell").buttonDownSpriteId, TapButton::kNoSprite);

    struct Case {
        const char* name;
        const char* sound;
        bool hasSource;
    };
    // Any one of the three sound names is enough to bring a source; the bell above stands for a
    // button with none.
    const Case cases[] = {
        {"down sound", "buttonDownSound", true},
        {"pressed sound", "buttonPressedSound", true},
        {"up sound", "buttonUpSound", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine own;
        const std::string json = std::string(R"({"objects": [)") + game::testing::kMainCameraJson +
                                 R"(, {"name": "Switch", "components": [{"type": "TapButton", ")" + c.sound +
                                 R"(": "click"}]}]})";
        std::string error;
        ASSERT_TRUE(engine::JsonSceneSource::buildFromText(json, "scenes/Switch.json", own.scene(), error)) << error;
        own.step(kFrame);
        EXPECT_EQ(own.scene().find("Switch")->findComponent<engine::SoundSource>() != nullptr, c.hasSource);
    }
}

TEST_F(TapButtonTest, ButtonHiddenDuringItsPressComesBackTappable) {
    engine::Object& bubble = object("Bubble");
    down(0, kBubble);
    seconds(0.2);
    // The press must be fully grown before the button is hidden, or coming back at rest size would
    // prove little.
    ASSERT_EQ(bubble.localScale().x, 2.2f);
    bubble.setActive(false);  // a panel closes under the finger
    // The finger lifts while the button is inactive. One step after it is shown again, it must be
    // back at its rest size with its up sprite and ready for a new press.
    up(0, kBubble);
    seconds(0.5);
    bubble.setActive(true);
    eng.step(kFrame);
    EXPECT_EQ(bubble.localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(spriteOf("Bubble"), 0);
    // Leaves out whatever the hidden press sent; only the new tap is counted.
    g_calls.clear();
    tap(kBubble);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"}));
}

// Sliding off ends the hold as soon as the button has shrunk, so a second finger can tap it while
// the first is still on the screen. When the first finger then lifts away from the button, no
// second message may follow.
TEST_F(TapButtonTest, OnceShrunkAfterSlidingOffTheButtonTakesAnotherFinger) {
    // As the game always had it: the first press still follows its finger meanwhile.
    down(0, kBubble);
    seconds(0.2);
    move(0, kFloor);
    seconds(0.2);
    EXPECT_FALSE(button("Bubble").buttonDown);
    down(1, kBubble);
    seconds(0.2);
    up(1, kBubble);
    seconds(0.6);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"}));
    up(0, kFloor);
    seconds(0.6);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"})) << "the first finger lifted off the button";
}

// A finger that starts on a button may mean to scroll. Sliding 4 units to the left moves the
// content and takes back the press without a message, while a wobble of about 0.2 units stays a
// tap and leaves the content where it was.
TEST_F(TapButtonTest, ASwipeFromTheButtonScrollsTheHallBehindInsteadOfTapping) {
    // The hall behind the bubble, added to the scene the test set up.
    build(R"({"objects": [
        {"name": "Scroll View", "position": [0, 0, 1], "components": [
            {"type": "ScrollView", "content": "Scroll View/Content", "viewSize": [17.8, 10], "contentSize": [40, 10],
             "contentMin": [-8.9, -5], "decelerationRate": 0},
            {"type": "BoxCollider", "size": [17.8, 10, 0.2]}],
         "children": [{"name": "Content"}]}]})");
    engine::Object& content = *eng.scene().find("Scroll View/Content");
    struct Case {
        const char* name;
        Vec3 to;  // where the finger goes from the bubble, in one slow slide
        std::vector<std::string> calls;
        bool scrolled;
    };
    const Case cases[] = {
        {"a swipe to the left", kBubble + Vec3{-4, 0.5f, 0}, {}, true},
        {"a tap that wobbles a little", kBubble + Vec3{0.2f, -0.1f, 0}, {"LoadLevel(3)"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // The swipe of the case before has moved the content, so it is put back and each case
        // measures from 0.
        content.setPosition({0, 0, 0});
        Vec2 at = screenOf(eng, kBubble);
        down(0, kBubble);
        // Longer than the 0.05 s grow, so the slide starts from a button at full press size that
        // has to come back to rest.
        seconds(0.1);
        game::testing::slideFinger(eng, at, screenOf(eng, c.to), 20, [] {});
        up(0, c.to);
        seconds(0.6);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(content.position().x < -1, c.scrolled) << content.position().x;
        EXPECT_EQ(object("Bubble").localScale(), (Vec3{2, 2, 1})) << "back to its size";
        EXPECT_EQ(spriteOf("Bubble"), 0) << "its up sprite";
        EXPECT_FALSE(button("Bubble").buttonDown) << "ready for the next tap";
    }
    // The list was not cleared after the wobble case, so this tap adds its call to the one already
    // there, which makes two.
    tap(kBubble);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)", "LoadLevel(3)"}));
}

// The back key stands in for a finger, so it is held to a finger's rules: a covered button or one
// switched off does not answer, and neither does one that is not marked for it.
TEST_F(TapButtonTest, TheBackKeyTapsTheBackButtonWhenAFingerCouldReachIt) {
    struct Case {
        const char* name;
        bool answers;
        bool enabled;
        bool covered;  // a panel's shade lies in front of it
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a back button", true, true, false, {"Back()"}},
        {"a back button under an open panel", true, true, true, {}},
        {"a back button switched off", true, false, false, {}},
        {"a button that does not answer the back key", false, true, false, {}},
    };
    // The shade is centred on the bell at z = -1, in front of the bell's face at -0.5. It starts
    // inactive, and each case switches it on or off.
    build(R"({"objects": [{"name": "Shade", "position": [3, 0, -1], "active": false,
                           "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        button("Bell").answersBackKey = c.answers;
        button("Bell").setEnabled(c.enabled);
        eng.scene().findAny("Shade")->setActive(c.covered);
        eng.input().backKey();
        seconds(0.6);
        EXPECT_EQ(calls(), c.calls);
    }

    // With the press animation and the sounds of a tap.
    g_calls.clear();
    eng.scene().findAny("Shade")->setActive(false);
    button("Bubble").answersBackKey = true;
    // Leaves the bubble as the button that answers, so the call and the sounds below can only be
    // its own.
    button("Bell").answersBackKey = false;
    eng.input().backKey();
    eng.step(kFrame);
    eng.step(kFrame);
    EXPECT_GT(object("Bubble").localScale().x, 2) << "growing";
    seconds(0.6);
    EXPECT_EQ(calls(), (std::vector<std::string>{"LoadLevel(3)"}));
    EXPECT_EQ(object("Bubble").localScale(), (Vec3{2, 2, 1}));
    // Compares the full list since the scene began: the bell has no sounds, so its taps in the
    // loop above added nothing.
    EXPECT_EQ(playedClips(eng), (std::vector<std::string>{"tap_down", "tap_done"}));
}

}  // namespace
