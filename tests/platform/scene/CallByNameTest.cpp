/*
 * Checks calls made by a method's name: sendMessage at once, invoke and invokeRepeating after a
 * delay counted in stepped time. The names and parameter types come from what a behaviour lists in
 * declare(). The receivers write each call and its argument to one shared list, which the tests
 * compare in order, while failed calls are checked by their log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Shared by both behaviour classes, so it also shows the order in which they were reached. It
// outlives each test, hence the clearing in SetUp.
std::vector<std::string> g_calls;

class Receiver : public BehaviourOf<Receiver> {
public:
    TB_TYPE(Receiver)
    static void declare(ClassDecl<Receiver>& d) {
        // Calls are matched against these strings, so a renamed method stays reachable under its
        // old name until the string changes too.
        d.method("Plain", &Receiver::Plain)
            .method("LoadLevel", &Receiver::LoadLevel)
            .method("Speed", &Receiver::Speed)
            .method("Say", &Receiver::Say)
            .method("Take", &Receiver::Take)
            .method("Later", &Receiver::Later);
    }
    void Plain() { g_calls.push_back("Plain"); }
    void LoadLevel(int no) { g_calls.push_back("LoadLevel(" + std::to_string(no) + ")"); }
    // std::to_string writes six decimals, so 2 is recorded as "Speed(2.000000)".
    void Speed(float v) { g_calls.push_back("Speed(" + std::to_string(v) + ")"); }
    void Say(std::string text) { g_calls.push_back("Say(" + text + ")"); }
    void Take(ObjectRef o) { g_calls.push_back("Take(" + o->name() + ")"); }
    // A coroutine, so a call by name must hand it to the scheduler; the number is copied into its
    // frame and is still there after the wait.
    Routine Later(int no) {
        g_calls.push_back("Later start " + std::to_string(no));
        co_await waitSeconds(1);
        g_calls.push_back("Later end " + std::to_string(no));
    }
};

// Has a method of the same name as Receiver, so that one message can reach two behaviours.
class Other : public BehaviourOf<Other> {
public:
    TB_TYPE(Other)
    static void declare(ClassDecl<Other>& d) { d.method("Plain", &Other::Plain); }
    void Plain() { g_calls.push_back("Other.Plain"); }
};

TB_REGISTER(Receiver)
TB_REGISTER(Other)

class CallByNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        target.addComponent<Receiver>();
    }
    Engine eng;
    Object& target = eng.scene().createObject("bubble");
};

TEST_F(CallByNameTest, ReachesTheMethodWithItsArgument) {
    Object& arg = eng.scene().createObject("tray");
    target.sendMessage("Plain");
    target.sendMessage("LoadLevel", 3);
    target.sendMessage("Speed", 2);  // an int widens to float
    target.sendMessage("Say", std::string("hi"));
    target.sendMessage("Take", ObjectRef(&arg));
    target.sendMessage("Plain", 5);  // a method without a parameter ignores the argument
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Plain", "LoadLevel(3)", "Speed(2.000000)", "Say(hi)", "Take(tray)",
                                                 "Plain"}));
}

TEST_F(CallByNameTest, ReachesEveryBehaviourThatHasTheMethod) {
    target.addComponent<Other>();
    target.sendMessage("Plain");
    // The order is that in which the components were added: Receiver in SetUp, Other here.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Plain", "Other.Plain"}));
}

TEST_F(CallByNameTest, ARoutineMethodIsStartedAsARoutine) {
    target.sendMessage("Later", 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Later start 7"}));
    // The routine is held by the scheduler while it waits, and is gone from it once finished.
    EXPECT_EQ(eng.routines().count(), 1u);
    testkit::stepSeconds(eng, 1.0);
    EXPECT_EQ(g_calls.back(), "Later end 7");
    EXPECT_EQ(eng.routines().count(), 0u);
}

TEST_F(CallByNameTest, UnknownNamesAndWrongArgumentsWriteOneLine) {
    testkit::LogCapture log;
    // Names differ by case, so "plain" is unknown. Widening goes one way: an int may fill a float
    // parameter, but 1.5 is not cut down to an int.
    const struct {
        const char* method;
        Arg arg;
        const char* line;
    } cases[] = {
        {"Missing", {}, "Call \"Missing\" on \"bubble\": no behaviour has this method"},
        {"plain", {}, "Call \"plain\" on \"bubble\": no behaviour has this method"},
        {"LoadLevel", {}, "Call \"LoadLevel\" on \"bubble\": Receiver.LoadLevel takes an int, given no argument"},
        {"LoadLevel", 1.5f, "Call \"LoadLevel\" on \"bubble\": Receiver.LoadLevel takes an int, given a float"},
        {"Say", 2, "Call \"Say\" on \"bubble\": Receiver.Say takes a string, given an int"},
    };
    for (const auto& c : cases) {
        log.clear();
        target.sendMessage(c.method, c.arg);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.method;
    }
    // None of the refused calls may have run its method with a made-up argument.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CallByNameTest, DelayedCallsRunOnceOrRepeatAndEndWithTheirBehaviour) {
    auto* r = target.findComponent<Receiver>();
    r->invoke("Plain", 0.5f);
    // First due after 1 s and then every quarter second, independently of the single call at 0.5
    // s.
    r->invokeRepeating("Plain", 1.0f, 0.25f);
    EXPECT_TRUE(r->isInvoking("Plain"));
    testkit::stepSeconds(eng, 0.5);
    EXPECT_EQ(g_calls.size(), 1u);
    testkit::stepSeconds(eng, 0.5);  // 1.0: first repeat
    EXPECT_EQ(g_calls.size(), 2u);
    testkit::stepSeconds(eng, 0.5);  // 1.25, 1.5
    EXPECT_EQ(g_calls.size(), 4u);
    // Only the behaviour goes, the object stays. Were the repeat to survive, the next 2 s would
    // add eight calls.
    eng.scene().destroy(*r);
    testkit::stepSeconds(eng, 2.0);
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(eng.invokes().count(), 0u);
}

TEST_F(CallByNameTest, DelayedCallsCanBeCancelledAndNameRealMethods) {
    testkit::LogCapture log;
    auto* r = target.findComponent<Receiver>();
    r->invoke("Plain", 0.2f);
    // Cancelled before it is due, so the second stepped below must leave the list empty.
    r->cancelInvoke("Plain");
    r->invoke("Nope", 0.1f);
    // The method exists, but a delayed call has no argument to give it, so it is refused with its
    // own message.
    r->invoke("LoadLevel", 0.1f);
    testkit::stepSeconds(eng, 1.0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Delayed call \"Nope\" on Receiver: no such method",
                                                     "Delayed call \"LoadLevel\" on Receiver: the method takes an argument"}));
}

}  // namespace
