/*
 * Drives a ScrollView in a small JSON scene with simulated touches and checks where its content
 * ends up. Each test has its own engine and scene, while the cases looped over inside a test share
 * them, so each case sets the content's position before it starts. Touch points are written in
 * world units, turned into pixels and handed to the input, and the engine is then stepped so they
 * take effect. A release can leave the content gliding, so a resting place is read once the
 * velocity is exactly zero, or with a deceleration rate of 0.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using testkit::stepFrames;

// The camera shows x -8.9..8.9 and y -5..5 on a 1280 x 720 screen, 72 pixels
// a world unit. The hall's view is 16 x 10 around the origin, its content 40
// wide with its left edge at the content's x - 8, so the content's x runs
// from -24 to 0.
constexpr const char* kHallScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Scroll View", "components": [
        {"type": "ScrollView", "content": "Scroll View/Viewport/Content", "viewSize": [16, 10],
         "contentSize": [40, 10], "contentMin": [-8, -5]},
        {"type": "BoxCollider", "size": [16, 10, 1]}
    ], "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]}
]})";

// A thing in the hall that a press reaches before the view behind it.
class PressRecorder : public ComponentOf<PressRecorder> {
public:
    TB_TYPE(PressRecorder)
    DragRole role = DragRole::None;
    // Kept in order of arrival, so the last entry tells a cancelled press from a lifted one.
    std::vector<std::string> heard;
    void onPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void onPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void onPointerCancel(const PointerEvent&) override { heard.push_back("cancel"); }
    // Answers from a field, so one recorder can leave drags to the view or, with Follows, keep
    // them for itself.
    DragRole dragRole() const override { return role; }
};

class ScrollViewTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps GoogleTest from running the test body, so the tests use view
    // and content unchecked.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(JsonSceneSource::buildFromText(kHallScene, "scenes/Hall.json", eng.scene(), error)) << error;
        view = eng.scene().find("Scroll View")->findComponent<ScrollView>();
        content = eng.scene().find("Scroll View/Viewport/Content").get();
        ASSERT_TRUE(view && content);
        eng.step(1.0 / 60);
    }
    // The world origin is the middle of the screen and y grows upwards in both: {2, 1} gives {784,
    // 432}. This holds only while the camera stays as kHallScene places it.
    static Vec2 screenOf(Vec2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

    // A finger goes down at from, moves by each step, one frame apiece, then
    // stays holdFrames frames and lifts.
    void drag(Vec2 from, Vec2 step, int steps, int holdFrames = 0) {
        eng.input().touchDown(0, screenOf(from));
        eng.step(1.0 / 60);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at = {at.x + step.x, at.y + step.y};
            eng.input().touchMove(0, screenOf(at));
            eng.step(1.0 / 60);
        }
        // These frames bring no moves, so the drag's speed can die away before the lift. With 0
        // the finger lifts right after its last move, which makes a flick.
        stepFrames(eng, holdFrames);
        eng.input().touchUp(0, screenOf(at));
        eng.step(1.0 / 60);
    }
    // Steps until the glide has stopped; the frames it took.
    int glideToRest(int limit = 600) {
        // Steps at least once, even if the view already rests. A view that never stops gives
        // limit, so callers take only a smaller result as rest.
        for (int frame = 1; frame <= limit; ++frame) {
            eng.step(1.0 / 60);
            if (view->velocity() == Vec2{}) return frame;
        }
        return limit;
    }

    // Declared before eng, so it is built first and destroyed last.
    testkit::LogCapture log;
    Engine eng;
    // Both point at things eng's scene holds and own nothing.
    ScrollView* view = nullptr;
    Object* content = nullptr;
};

// The press lands on the view itself, so all six steps count: 6 x {-0.5, 0.25} = {-3, 1.5}. An
// axis that is switched off keeps its start value.
TEST_F(ScrollViewTest, ADragMovesTheContentByTheWorldDistanceAlongItsAxes) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Vec3 moved;
    };
    const Case cases[] = {
        {"sideways", true, false, {-3, 0, 0}},
        {"up and down", false, true, {0, 1.5f, 0}},
        {"both", true, true, {-3, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->horizontal = c.horizontal;
        view->vertical = c.vertical;
        // Higher than the view, to give y room: it can run from -20 to 0, so a start at -10 is far
        // from both bounds.
        view->contentSize = {40, 30};
        view->decelerationRate = 0;  // no glide after the release
        content->setPosition({-10, -10, 0});
        drag({2, 1}, {-0.5f, 0.25f}, 6);
        EXPECT_NEAR(content->position().x, -10 + c.moved.x, 1e-4);
        EXPECT_NEAR(content->position().y, -10 + c.moved.y, 1e-4);
        EXPECT_FLOAT_EQ(content->position().z, 0);
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(ScrollViewTest, AfterReleaseItGlidesOnAndSlowsToRest) {
    struct Case {
        const char* name;
        int holdFrames;  // still before the release
        float glideMin, glideMax;
    };
    const Case cases[] = {
        {"a flick glides on", 0, 3, 8},
        {"a finger held still first barely glides", 30, 0, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twelve steps of -0.25 lead from -12 to -15. From there it is 9 units to the end at -24,
        // more than the largest glideMax, so the bound does not cut the glide short.
        content->setPosition({-12, 0, 0});
        drag({4, 0}, {-0.25f, 0}, 12, c.holdFrames);  // 15 world units a second
        const float released = content->position().x;
        EXPECT_NEAR(released, -15, 0.3f);
        // Large enough that the first frame's step passes as smaller. Steps count as positive when
        // the content moves left.
        float lastStep = 1e9f;
        float at = released;
        bool slowing = true;
        for (int frame = 0; frame < 30; ++frame) {
            eng.step(1.0 / 60);
            const float stepped = at - content->position().x;
            slowing = slowing && stepped >= 0 && stepped <= lastStep;
            lastStep = stepped;
            at = content->position().x;
        }
        EXPECT_TRUE(slowing) << "leftwards, a little less each frame";
        EXPECT_LT(glideToRest(), 600);
        const float rest = content->position().x;
        stepFrames(eng, 10);
        // Compared exactly, because a content at rest must not creep.
        EXPECT_EQ(content->position().x, rest);
        EXPECT_GE(released - rest, c.glideMin);
        EXPECT_LE(released - rest, c.glideMax);
    }
}

TEST_F(ScrollViewTest, TheContentStaysWithinItsBounds) {
    struct Case {
        const char* name;
        float from;
        Vec2 step;
        float rest;
    };
    const Case cases[] = {
        {"dragged past the start", -12, {3, 0}, 0},
        {"dragged past the end", -12, {-3, 0}, -24},
        {"a flick into the end", -20, {-0.3f, 0}, -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->setPosition({c.from, 0, 0});
        // Six steps of 3 ask for 18 units, so -12 would reach 6 or -30 and is held at 0 or -24.
        // The flick's own steps end at -21.8, and the glide has to carry it into the end.
        drag({0, 0}, c.step, 6);
        glideToRest();
        EXPECT_FLOAT_EQ(content->position().x, c.rest);
        EXPECT_EQ(view->velocity(), Vec2{});
    }

    // The last case left the content at the end, -24, which counts as 1. So 0.25 stands for 0.25 x
    // -24 = -6, and 2 is held to the end.
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, 1);
    view->setNormalizedPosition({0.25f, 0.5f});
    EXPECT_FLOAT_EQ(content->position().x, -6);
    EXPECT_FLOAT_EQ(content->position().y, 0) << "not a scrolling axis";
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0.25f);
    view->setNormalizedPosition({2, 0});
    EXPECT_FLOAT_EQ(content->position().x, -24);
}

TEST_F(ScrollViewTest, SwitchedOffItIgnoresDragsAndStopsGliding) {
    struct Case {
        const char* name;
        bool byComponent;  // disabling the component instead of the switch
    };
    for (const Case c : {Case{"scrolling switched off", false}, Case{"scroll view disabled", true}}) {
        SCOPED_TRACE(c.name);
        // Sends both ways of switching off through the same checks. Each case ends switched on
        // again, so the next one starts with a working view.
        const auto setOn = [&](bool on) {
            if (c.byComponent)
                view->setEnabled(on);
            else
                view->setScrollingEnabled(on);
        };
        content->setPosition({-12, 0, 0});
        drag({4, 0}, {-0.25f, 0}, 12);
        // Few enough frames that the flick is still gliding when it is switched off.
        stepFrames(eng, 3);
        setOn(false);
        const float stopped = content->position().x;
        stepFrames(eng, 20);
        EXPECT_EQ(content->position().x, stopped) << "the glide ends at once";
        drag({0, 0}, {0.5f, 0}, 6);
        EXPECT_EQ(content->position().x, stopped) << "drags do nothing";
        content->setPosition({-8, 0, 0});  // a tween may move it meanwhile
        setOn(true);
        stepFrames(eng, 5);
        EXPECT_EQ(content->position().x, -8) << "no glide left over";
        drag({0, 0}, {0.5f, 0}, 4);
        glideToRest();
        // The drag alone leads from -8 to -6 and a glide may carry on to the right, so only the
        // lower limit is checked.
        EXPECT_GT(content->position().x, -6.01f) << "drags work again";
    }
}

TEST_F(ScrollViewTest, ASwipeThatStartsOnAThingScrollsTheViewAndCancelsThePress) {
    Object& thing = eng.scene().createObject("Customer");
    thing.setParent(content);
    // Set after the parent, so it counts from the content and the thing rides along. A z of -1
    // brings it nearer the camera at -10 than the view.
    thing.setLocalPosition({14, 1, -1});  // at x 2 while the content stands at -12
    thing.addComponent<BoxCollider>();
    PressRecorder& recorder = thing.addComponent<PressRecorder>();
    struct Case {
        const char* name;
        DragRole role;
        bool scrolling;
        float stepX;  // per frame, six frames
        std::vector<std::string> heard;
        float movedMin, movedMax;
    };
    const float slop = eng.input().scrollSlop(eng.screenSize()) / 72;  // in world units
    // The swipe loses its first step to the slop: 5 x -0.5 = -2.5. The wobble adds up to 6/8 of
    // the slop and never passes it.
    const Case cases[] = {
        // The first step already passes the slop: the scroll follows the rest of the way.
        {"a swipe", DragRole::None, true, -0.5f, {"down", "cancel"}, -2.5f, -2.5f},
        {"a tap that wobbles", DragRole::None, true, -slop / 8, {"down", "up"}, 0, 0},
        {"a drag of a thing that follows the finger", DragRole::Follows, true, -0.5f, {"down", "up"}, 0, 0},
        {"a swipe while scrolling is off", DragRole::None, false, -0.5f, {"down", "up"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->setPosition({-12, 0, 0});
        view->decelerationRate = 0;
        view->setScrollingEnabled(c.scrolling);
        recorder.role = c.role;
        recorder.heard.clear();
        // Read after the content is put back, since the thing moves with it: -12 + 14 = 2.
        const Vec3 start = thing.position();
        eng.input().touchDown(0, screenOf({start.x, start.y}));
        eng.step(1.0 / 60);
        Vec2 at{start.x, start.y};
        for (int i = 0; i < 6; ++i) {
            at.x += c.stepX;
            eng.input().touchMove(0, screenOf(at));
            eng.step(1.0 / 60);
        }
        // Asked before the lift, while the press still exists. It scrolls in just those cases
        // where the thing hears a cancel.
        EXPECT_EQ(eng.input().pressScrolls(0), c.heard.back() == "cancel");
        EXPECT_EQ(eng.input().pressScrolls(-1), c.heard.back() == "cancel") << "the mouse stands for the finger";
        EXPECT_FALSE(eng.input().pressScrolls(1)) << "another finger";
        eng.input().touchUp(0, screenOf(at));
        eng.step(1.0 / 60);
        EXPECT_EQ(recorder.heard, c.heard);
        EXPECT_GE(content->position().x + 12, c.movedMin - 1e-3f);
        EXPECT_LE(content->position().x + 12, c.movedMax + 1e-3f);
    }
    // The last case left scrolling off; the new press should meet a view that could scroll.
    view->setScrollingEnabled(true);
    eng.input().touchDown(0, screenOf({0, 0}));
    eng.step(1.0 / 60);
    EXPECT_FALSE(eng.input().pressScrolls(0)) << "a new press starts afresh";
}

TEST_F(ScrollViewTest, AGlideByADistanceComesToRestThereWithinTheBounds) {
    struct Case {
        const char* name;
        float rate;
        float from, by, rest;
    };
    const Case cases[] = {
        {"a glide to the next table", 0.135f, -12, -6, -18},
        {"a glide back", 0.135f, -12, 4, -8},
        {"a glide into the end", 0.135f, -20, -10, -24},
        {"no glide: at once", 0, -12, -6, -18},
    };
    // The rest is from plus by, held to the bounds: -12 - 6 = -18, but -20 - 10 = -30 ends at -24.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->decelerationRate = c.rate;
        content->setPosition({c.from, 0, 0});
        view->glideBy({c.by, 3});
        glideToRest();
        // The rest speed is reached a hair before the whole distance.
        EXPECT_NEAR(content->position().x, c.rest, 0.02f);
        EXPECT_FLOAT_EQ(content->position().y, 0) << "not a scrolling axis";
    }
    view->setScrollingEnabled(false);
    // The last case left the content at -18, so a glide that did run would show as -24.
    view->glideBy({-6, 0});
    stepFrames(eng, 30);
    EXPECT_NEAR(content->position().x, -18, 0.02f) << "switched off, it does not glide";
}

}  // namespace
