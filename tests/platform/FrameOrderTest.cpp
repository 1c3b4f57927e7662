// One frame in which every phase has something to do, to pin down their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/tween/TweenSystem.h"
#include "support/FixtureScenes.h"

namespace {

using namespace engine;

// Shared by the recorder's callbacks and the lambda posted to the main thread, so that one list
// holds the order across all phases.
std::vector<std::string> g_order;

// Turns each callback into a word in g_order; the order of the words is the order of the phases.
class Recorder : public BehaviourOf<Recorder> {
public:
    TB_TYPE(Recorder)
    static void declare(ClassDecl<Recorder>& d) {
        // The delayed call and the tween's completion name their methods by string, so both have
        // to be declared here to be found.
        d.method("Delayed", &Recorder::Delayed).method("TweenDone", &Recorder::TweenDone);
    }
    void start() override { g_order.push_back("start"); }
    void update() override { g_order.push_back("update"); }
    void onDestroy() override { g_order.push_back("destroy"); }
    void onPointerDown(const PointerEvent&) override { g_order.push_back("pointer"); }
    void onTriggerEnter(Collider&) override { g_order.push_back("trigger"); }
    void Delayed() { g_order.push_back("delayed call"); }
    void TweenDone() { g_order.push_back("tween"); }
    // The word comes after the suspension, so it marks when the routine is resumed and not when it
    // is begun.
    Routine waitOnce() {
        co_await nextFrame();
        g_order.push_back("routine");
    }
};

TB_REGISTER(Recorder)

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_order.clear(); }
    void TearDown() override { g_order.clear(); }
};

TEST_F(FrameOrderTest, EachPhaseRunsInItsPlaceWithinOneFrame) {
    testkit::FixtureScenes scenes;
    scenes.add("Next", [](Scene& s) { s.createObject("next"); });
    Engine eng;
    eng.setSceneSource(&scenes);
    eng.setBuildList({"Next"});

    Object& camera = eng.scene().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 0, -10});
    camera.addComponent<Camera>();

    Object& cup = eng.scene().createObject("cup");
    cup.addComponent<BoxCollider>().isTrigger = true;
    cup.addComponent<Rigidbody>();
    auto& recorder = cup.addComponent<Recorder>();
    Object& tray = eng.scene().createObject("tray");
    tray.setPosition({0, 0, 5});  // behind the cup, so the cup takes the press
    tray.addComponent<BoxCollider>();

    // Everything below comes due in the second frame.
    eng.step(1.0 / 60);
    // The first frame let the recorder start; dropping its words leaves only the second frame's,
    // which is why "start" is not expected below.
    g_order.clear();
    recorder.startRoutine(recorder.waitOnce());
    recorder.invoke("Delayed", 0);
    TweenOptions options;
    options.x = 0.2f;
    // With no duration the tween completes in the very frame that first runs it.
    options.time = 0;
    options.onComplete = "TweenDone";
    eng.tweens().moveTo(cup, options);
    // The tray stood 5 units away during the first frame, so the overlap with the cup is new and
    // counts as an enter.
    tray.setPosition({0, 0, 0});
    eng.input().touchDown(0, {eng.screenSize().x / 2, eng.screenSize().y / 2});
    // Destruction waits for the end of the frame, so the cup still gets every callback before its
    // "destroy".
    eng.scene().destroy(cup);
    // The load waits too: the old scene lives through the step, and its tray is gone afterwards.
    eng.loadScene("Next");
    eng.mainThread().post([] { g_order.push_back("main-thread queue"); });

    eng.step(1.0 / 60);
    EXPECT_EQ(g_order, (std::vector<std::string>{"main-thread queue", "pointer", "trigger", "update", "routine", "delayed call", "tween",
                                                 "destroy"}));
    EXPECT_EQ(eng.sceneName(), "Next");
    EXPECT_TRUE(eng.scene().find("next"));
    EXPECT_FALSE(eng.scene().find("tray"));
}

}  // namespace
