// Trigger contacts in a hall-sized scene and at 10x and 100x its colliders,
// beside a floor: the same overlap search over plain arrays of boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kCountedSteps = 200;
// The hall holds 33 colliders along a strip about 20 screens wide.
constexpr int kHallColliders = 33;
constexpr float kHallWidth = 360;

// Colliders laid out like the hall's: a long strip, one trigger in three,
// one body in four, and every fourth one touching its neighbour.
struct Layout {
    std::vector<Vec3> centres;
    std::vector<bool> trigger, body;
    explicit Layout(int count) {
        const float spacing = kHallWidth * static_cast<float>(count / kHallColliders + 1) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i) * spacing - (i % 4 == 1 ? spacing * 0.8f : 0);
            centres.push_back({x, static_cast<float>(i % 5) - 2, 0});
            trigger.push_back(i % 3 == 0);
            body.push_back(i % 4 == 0);
        }
    }
};

void physicsStep(benchmark::State& state) {
    Engine eng;
    const Layout layout(static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < layout.centres.size(); ++i) {
        Object& o = eng.scene().createObject("box");
        o.setPosition(layout.centres[i]);
        o.addComponent<BoxCollider>().isTrigger = layout.trigger[i];
        if (layout.body[i]) o.addComponent<Rigidbody>();
    }
    eng.step(1.0 / 60);
    for (int i = 0; i < 10; ++i) eng.physics().step();

    for (auto _ : state) eng.physics().step();
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < kCountedSteps; ++i) eng.physics().step();
    const std::size_t allocations = bench::allocationCount() - before;
    if (allocations != 0) state.SkipWithError("the heap was used in steady state");
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCountedSteps;
}
BENCHMARK(physicsStep)->Arg(kHallColliders)->Arg(kHallColliders * 10)->Arg(kHallColliders * 100)
    ->Unit(benchmark::kMicrosecond);

// The floor: boxes in a plain array, sorted by left edge and swept, pairs counted.
void physicsStepFloor(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    struct Box {
        float minX, maxX, minY, maxY;
        bool trigger, body;
    };
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < layout.centres.size(); ++i) {
        const Vec3 c = layout.centres[i];
        boxes.push_back({c.x - 0.5f, c.x + 0.5f, c.y - 0.5f, c.y + 0.5f, layout.trigger[i], layout.body[i]});
    }
    std::vector<std::uint32_t> order(boxes.size());
    std::vector<std::uint64_t> pairs;
    pairs.reserve(boxes.size());
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return boxes[a].minX < boxes[b].minX; });
        pairs.clear();
        for (std::size_t p = 0; p < order.size(); ++p) {
            const Box& a = boxes[order[p]];
            for (std::size_t q = p + 1; q < order.size(); ++q) {
                const Box& b = boxes[order[q]];
                if (b.minX > a.maxX) break;
                if ((a.trigger || b.trigger) && (a.body || b.body) && a.minY <= b.maxY && b.minY <= a.maxY)
                    pairs.push_back((std::uint64_t{order[p]} << 32) | order[q]);
            }
        }
        std::sort(pairs.begin(), pairs.end());
        benchmark::DoNotOptimize(pairs.data());
    }
}
BENCHMARK(physicsStepFloor)->Arg(kHallColliders)->Arg(kHallColliders * 10)->Arg(kHallColliders * 100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
