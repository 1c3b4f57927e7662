// Per-frame costs of the engine's hot paths, with the heap allocations made
// in steady state reported as a counter (it must stay 0).
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
// Steady-state frames whose heap allocations are counted, after the timed run.
constexpr int kCountedFrames = 200;
// Two seconds each way at 60 frames a second, and a little more.
constexpr int kWarmUpTweenFrames = 260;

// Nanoseconds per item of one iteration.
benchmark::Counter perItem(const benchmark::State& state, int items) {
    return benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs state.range(0) looping local move tweens with the ease numbered
// state.range(1); one iteration is one tween-system update.
void moveTweens(benchmark::State& state) {
    Engine eng;
    const auto count = static_cast<int>(state.range(0));
    TweenOptions options;
    options.x = 5;
    options.y = 3;
    options.time = 2;
    options.local = true;
    options.loop = LoopType::PingPong;
    options.ease = static_cast<Ease>(state.range(1));
    Object* first = nullptr;
    for (int i = 0; i < count; ++i) {
        Object& o = eng.scene().createObject("t");
        if (!first) first = &o;
        eng.tweens().moveTo(o, options);
    }
    std::uint64_t frameNumber = 0;
    const auto frame = [&] {
        eng.tweens().setFrame(++frameNumber);
        eng.tweens().update(kFrame);
    };
    // Warm up over a whole there-and-back cycle, so every pass end has been
    // met once and the tables have reached their size.
    for (int i = 0; i < kWarmUpTweenFrames; ++i) frame();

    const Vec3 before10 = first->localPosition();
    for (auto _ : state) frame();
    if (first->localPosition() == before10 || eng.tweens().count() != static_cast<std::size_t>(count))
        state.SkipWithError("the tweens did not run");
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < kCountedFrames; ++i) frame();
    const std::size_t allocations = bench::allocationCount() - before;
    if (allocations != 0) state.SkipWithError("the heap was used in steady state");

    state.SetLabel(std::string(easeName(options.ease)));
    state.counters["ns_per_tween"] = perItem(state, count);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
}

// The floor for moveTweens: the same ping-pong moves written by hand over
// plain arrays, the eased value through the same curve function.
void moveTweensFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto ease = static_cast<Ease>(state.range(1));
    struct Move {
        Vec3 from, delta;
        float elapsed = 0;
        bool back = false;
    };
    std::vector<Move> moves(count, Move{{0, 0, 0}, {5, 3, 0}});
    std::vector<Vec3> positions(count);
    constexpr float kInvDuration = 0.5f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            Move& m = moves[i];
            m.elapsed += kFrame;
            float p = m.elapsed * kInvDuration;
            if (p >= 1) {
                m.elapsed = 0;
                m.back = !m.back;
                p = 0;
            }
            const float eased = ease == Ease::Linear ? p : applyEase(ease, p);
            positions[i] = m.from + m.delta * (m.back ? 1 - eased : eased);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetLabel(std::string(easeName(ease)));
    state.counters["ns_per_tween"] = perItem(state, static_cast<int>(count));
}

void tweenCases(benchmark::internal::Benchmark* b) {
    for (Ease ease : {Ease::Linear, Ease::EaseInOutQuad, Ease::EaseOutBounce})
        for (int count : {1000, 10000, 100000}) b->Args({count, static_cast<int>(ease)});
}
BENCHMARK(moveTweens)->Apply(tweenCases)->Unit(benchmark::kMicrosecond);
BENCHMARK(moveTweensFloor)->Apply(tweenCases)->Unit(benchmark::kMicrosecond);

class Idle : public BehaviourOf<Idle> {
public:
    TB_TYPE(Idle)
};

Routine everyFrame() {
    for (;;) co_await nextFrame();
}

// 10,000 routines waiting one frame each; one iteration resumes them all.
void routineResumes(benchmark::State& state) {
    Engine eng;
    const auto count = static_cast<int>(state.range(0));
    Object& o = eng.scene().createObject("runner");
    auto& owner = o.addComponent<Idle>();
    for (int i = 0; i < count; ++i) owner.startRoutine(everyFrame());
    RoutineScheduler::Clock clock = eng.routines().clock();
    for (int i = 0; i < 10; ++i) {
        ++clock.frame;
        eng.routines().setClock(clock);
        eng.routines().resumeDue();
    }

    const auto frame = [&] {
        ++clock.frame;
        eng.routines().setClock(clock);
        eng.routines().resumeDue();
    };
    for (auto _ : state) frame();
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < kCountedFrames; ++i) frame();
    const std::size_t allocations = bench::allocationCount() - before;
    if (allocations != 0) state.SkipWithError("the heap was used in steady state");

    state.counters["ns_per_resume"] = perItem(state, count);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / kCountedFrames;
}
BENCHMARK(routineResumes)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor for routineResumes: bare coroutines that wait a frame each,
// resumed from a plain array, with no scheduler, owner or wait to check.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareRoutine bareEveryFrame() {
    for (;;) co_await std::suspend_always{};
}

void routineResumesFloor(benchmark::State& state) {
    std::vector<std::coroutine_handle<BareRoutine::promise_type>> routines;
    for (int i = 0; i < state.range(0); ++i) routines.push_back(bareEveryFrame().handle);
    for (auto _ : state)
        for (auto routine : routines) routine.resume();
    for (auto routine : routines) routine.destroy();
    state.counters["ns_per_resume"] = perItem(state, static_cast<int>(state.range(0)));
}
BENCHMARK(routineResumesFloor)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole engine frame of a 500-object scene where nothing happens: 50
// parents of 9 children each, every object with a sprite and an idle behaviour.
void idleSceneFrame(benchmark::State& state) {
    Engine eng;
    for (int p = 0; p < 50; ++p) {
        Object& parent = eng.scene().createObject("parent");
        parent.addComponent<Sprite>();
        parent.addComponent<Idle>();
        for (int c = 0; c < 9; ++c) {
            Object& child = eng.scene().createObject("child", &parent);
            child.addComponent<Sprite>();
            child.addComponent<Idle>();
        }
    }
    for (int i = 0; i < 10; ++i) eng.step(kFrame);

    for (auto _ : state) eng.step(kFrame);
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < kCountedFrames; ++i) eng.step(kFrame);
    const std::size_t allocations = bench::allocationCount() - before;
    if (allocations != 0) state.SkipWithError("the heap was used in steady state");

    state.counters["objects"] = static_cast<double>(eng.scene().objectCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / kCountedFrames;
}
BENCHMARK(idleSceneFrame)->Unit(benchmark::kMicrosecond);

// The floor for idleSceneFrame: the same 500 objects as plain records, each
// frame looked through for an active object with an enabled component that
// has an update to call (none has).
void idleSceneFrameFloor(benchmark::State& state) {
    struct Part {
        bool enabled = true;
        void (*update)(Part&) = nullptr;
    };
    struct Thing {
        bool active = true;
        int parent = -1;
        Part parts[2];
    };
    std::vector<Thing> things;
    for (int p = 0; p < 50; ++p) {
        const int parent = static_cast<int>(things.size());
        things.push_back({});
        for (int c = 0; c < 9; ++c) things.push_back({true, parent, {}});
    }
    for (auto _ : state) {
        for (Thing& thing : things) {
            if (!thing.active || (thing.parent >= 0 && !things[static_cast<std::size_t>(thing.parent)].active)) continue;
            for (Part& part : thing.parts)
                if (part.enabled && part.update) part.update(part);
        }
        benchmark::DoNotOptimize(things.data());
    }
    state.counters["objects"] = static_cast<double>(things.size());
}
BENCHMARK(idleSceneFrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

TB_REGISTER(Idle)
