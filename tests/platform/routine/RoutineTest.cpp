/*
 * Checks coroutines run by a behaviour: startRoutine runs one at once up to its first wait, and
 * later engine frames resume it when that wait is over. Runner notes the steps and the frames they
 * ran in, while Tracked shows whether a coroutine's frame has been freed. Time moves only when a
 * test steps the engine, so frame counts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"

namespace {

using namespace engine;

// Counts its lives, to prove that ended or abandoned routines free their frames.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    // Copies are counted as well, since their destructors would otherwise take the count below
    // zero.
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};

class Runner : public BehaviourOf<Runner> {
public:
    TB_TYPE(Runner)
    std::vector<std::string> steps;
    // Runs parallel to steps: frames[i] is the engine frame in which steps[i] was marked.
    std::vector<std::uint64_t> frames;

    void mark(std::string step) {
        steps.push_back(std::move(step));
        frames.push_back(engine().time().frame);
    }
};

TB_REGISTER(Runner)

class RoutineTest : public ::testing::Test {
protected:
    // The count is static and outlives the fixture, so a leak in one test would otherwise spoil
    // the next.
    void SetUp() override { Tracked::alive = 0; }
    Engine eng;
    Object& object = eng.scene().createObject("runner");
    Runner& runner = object.addComponent<Runner>();
};

// The coroutine keeps only a reference to the runner, and its local lives across the wait until
// the routine ends or is dropped.
Routine waitThenMark(Runner& r, double seconds) {
    Tracked keep;
    r.mark("begin");
    co_await waitSeconds(seconds);
    r.mark("after " + std::to_string(seconds));
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndGameSecondsCountFrames) {
    runner.startRoutine(waitThenMark(runner, 2.0));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    // 119 frames are about 1.98 s, just short of the wait; the next one completes it.
    testkit::stepFrames(eng, 119);
    EXPECT_EQ(runner.steps.size(), 1u);
    testkit::stepFrames(eng, 1);
    ASSERT_EQ(runner.steps.size(), 2u);
    EXPECT_EQ(runner.frames[1], 120u) << "2 s at 60 frames a second";
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    // The runner comes in as a parameter, not a capture: parameters are kept in the coroutine's
    // frame, while captures would die with this temporary lambda at the end of the statement.
    runner.startRoutine([](Runner& r) -> Routine {
        for (int i = 0; i < 3; ++i) {
            r.mark("tick");
            co_await nextFrame();
        }
    }(runner));
    testkit::stepFrames(eng, 5);
    // The first tick runs inside startRoutine, before any step. The third frame only leaves the
    // loop, and the last two find nothing to resume.
    EXPECT_EQ(runner.frames, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, PausedGameTimeHoldsGameWaitsButNotRealWaits) {
    runner.startRoutine(waitThenMark(runner, 0.5));
    runner.startRoutine([](Runner& r) -> Routine {
        co_await waitRealSeconds(0.5);
        r.mark("real");
    }(runner));
    eng.setPaused(true);
    testkit::stepSeconds(eng, 1.0);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "real"}));
    eng.setPaused(false);
    // The game wait made no progress during the paused second, so it still needs its full half
    // second.
    testkit::stepSeconds(eng, 0.5);
    EXPECT_EQ(runner.steps.back(), "after 0.500000");
}

TEST_F(RoutineTest, WaitsForAConditionAndForAnotherRoutine) {
    bool open = false;
    const RoutineHandle slow = runner.startRoutine(waitThenMark(runner, 1.0));
    runner.startRoutine([](Runner& r, bool& gate, RoutineHandle other) -> Routine {
        co_await waitUntil([&gate] { return gate; });
        r.mark("gate");
        co_await waitFor(other);
        r.mark("other done");
    }(runner, open, slow));
    testkit::stepFrames(eng, 10);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    open = true;
    testkit::stepFrames(eng, 1);
    EXPECT_EQ(runner.steps.back(), "gate");
    // The slow routine has already waited 11 of its 60 frames; the remaining 49 fall within this
    // second.
    testkit::stepSeconds(eng, 1.0);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "gate", "after 1.000000", "other done"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAStep) {
    runner.startRoutine([](Runner& r) -> Routine {
        r.mark("outer");
        co_await waitThenMark(r, 0.5);
        r.mark("outer again");
    }(runner));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"outer", "begin"}));
    testkit::stepSeconds(eng, 0.5);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"outer", "begin", "after 0.500000", "outer again"}));
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectBehaviourOrDeactivation) {
    const struct {
        const char* how;
        void (*end)(Engine&, Object&, Runner&);
    } cases[] = {
        {"object destroyed", [](Engine& e, Object& o, Runner&) { e.scene().destroy(o); }},
        {"behaviour destroyed", [](Engine& e, Object&, Runner& r) { e.scene().destroy(r); }},
        {"object deactivated", [](Engine&, Object& o, Runner&) { o.setActive(false); }},
    };
    for (const auto& c : cases) {
        Engine local;
        Object& o = local.scene().createObject("o");
        Runner& r = o.addComponent<Runner>();
        // Two frames give two resumes before the end. The check below allows one more, but no
        // endless run.
        int resumed = 0;
        r.startRoutine([](int& count) -> Routine {
            Tracked keep;
            for (;;) {
                co_await nextFrame();
                ++count;
            }
        }(resumed));
        testkit::stepFrames(local, 2);
        EXPECT_EQ(Tracked::alive, 1) << c.how;
        c.end(local, o, r);
        testkit::stepFrames(local, 3);
        EXPECT_LE(resumed, 3) << c.how;
        EXPECT_EQ(Tracked::alive, 0) << c.how << ": the frame was freed";
        EXPECT_EQ(local.routines().count(), 0u) << c.how;
    }
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineItselfIsSafe) {
    // Bound by reference because the handle is assigned only after startRoutine returns. The
    // routine's first wait makes sure that it has been filled in before it is used.
    RoutineHandle self;
    self = runner.startRoutine([](Runner& r, RoutineHandle& me) -> Routine {
        Tracked keep;
        co_await nextFrame();
        // Stopping takes effect at the next wait, as the frame cannot be freed beneath code that
        // is still running in it.
        r.stopRoutine(me);
        r.mark("still runs to its next wait");
        co_await nextFrame();
        r.mark("never");
    }(runner, self));
    testkit::stepFrames(eng, 3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"still runs to its next wait"}));
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, InactiveObjectsStartNoRoutine) {
    object.setActive(false);
    // Calling waitThenMark creates the routine without running its body. The refused start gives
    // an empty handle, and not even "begin" is marked.
    EXPECT_FALSE(runner.startRoutine(waitThenMark(runner, 1)));
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
