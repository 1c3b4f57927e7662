/*
 * Checks when the engine calls a behaviour's hooks while objects are created, switched on and off,
 * stepped and destroyed. Recorder appends "name:hook" strings to the shared g_events, and the
 * tests compare that list with the order they expect after driving the scene. The fixture empties
 * the list before a test starts, because it outlives the fixture's engine. Some hooks run inside
 * the call that causes them, while others wait for Engine::step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"

namespace {

using namespace engine;

std::vector<std::string> g_events;

// Records every hook it gets, tagged with its object's name.
class Recorder : public BehaviourOf<Recorder> {
public:
    TB_TYPE(Recorder)
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        if (logUpdates) note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // Off by default, so lists from tests that only care about the other hooks hold no update
    // entries.
    bool logUpdates = false;

private:
    void note(const char* hook) { g_events.push_back(object().name() + ":" + hook); }
};

TB_REGISTER(Recorder)

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Engine eng;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossALife) {
    Object& o = eng.scene().createObject("a");
    o.addComponent<Recorder>().logUpdates = true;
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable"}));
    eng.step(1.0 / 60);
    eng.step(1.0 / 60);
    eng.scene().destroy(o);
    // The object still gets its update in the step after destroy(), then disable and destroy:
    // three steps give three updates.
    eng.step(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update",
                                                  "a:update", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, BehaviourAddedDuringAFrameStartsOnTheNext) {
    // Adds a recorder to a second object from its own update, once.
    struct Adder : BehaviourOf<Adder> {
        TB_TYPE(Adder)
        Object* target = nullptr;
        void update() override {
            if (target) {
                target->addComponent<Recorder>().logUpdates = true;
                target = nullptr;
            }
        }
    };
    Object& b = eng.scene().createObject("b");
    eng.scene().createObject("adder").addComponent<Adder>().target = &b;
    eng.step(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b:awake", "b:enable"}));
    eng.step(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b:awake", "b:enable", "b:start", "b:update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    Object& parent = eng.scene().createObject("parent");
    Object& child = eng.scene().createObject("child", &parent);
    // With the parent off before the recorder is added, the child is active itself but not in the
    // hierarchy, which holds back even awake.
    parent.setActive(false);
    child.addComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    eng.step(1.0 / 60);
    EXPECT_TRUE(g_events.empty()) << "no start while inactive";
    parent.setActive(true);
    eng.step(1.0 / 60);
    // No step follows, so the disable entry has to come from this call itself.
    parent.setActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"child:awake", "child:enable", "child:start", "child:disable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesButStillWakes) {
    Object& o = eng.scene().createObject("a");
    auto& r = o.addComponent<Recorder>();
    r.logUpdates = true;
    // Adding already ran awake and enable, so this adds a disable. The start hook stays pending
    // through the step until the behaviour is enabled again.
    r.setEnabled(false);
    eng.step(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable", "a:disable"}));
    r.setEnabled(true);
    eng.step(1.0 / 60);
    EXPECT_EQ(g_events.back(), "a:update");
    EXPECT_EQ(g_events[g_events.size() - 2], "a:start");
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameOrItsDelay) {
    Object& a = eng.scene().createObject("a");
    Object& b = eng.scene().createObject("b");
    // These refs turn false once their object is gone, so they can be tested after the step, when
    // the plain references a and b may no longer be used.
    const ObjectRef refA(&a), refB(&b);
    eng.scene().destroy(a);
    EXPECT_TRUE(refA) << "still there until the destruction point";
    eng.scene().destroy(b, 0.5f);
    eng.step(1.0 / 60);
    EXPECT_FALSE(refA);
    // One frame has passed since the delayed destroy, so 28 more make 29/60, about 0.483 s. The
    // next frame is the 30th and reaches 0.5 s.
    testkit::stepFrames(eng, 28);
    EXPECT_TRUE(refB);
    testkit::stepFrames(eng, 1);
    EXPECT_FALSE(refB) << "gone at 0.5 s";
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    Object& a = eng.scene().createObject("a");
    auto& r = a.addComponent<Recorder>();
    Ref<Recorder> ref(&r);
    eng.scene().destroy(r);
    eng.step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.findComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_events.back(), "a:destroy");
}

}  // namespace
