// Whole frames of every shipped scene drawn at 1280 x 720 by SDL's software
// renderer into a picture in memory, as `tinybistro --bench-frames` draws
// them, with the heap allocations of the drawing reported (they must be 0).
#include "DrawBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "desktop/FontFile.h"
#include "platform/render/GameArea.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/SceneRenderer.h"
#include "frame/BuildOrder.h"
#include "headless/HeadlessBackend.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;
// The scene's first two seconds go by before the timed frames: its pictures are made.
constexpr int kWarmUpFrames = 120;
// Ten seconds of the game, as many as --bench-frames 600 draws.
constexpr int kTimedFrames = 600;
constexpr int kCountedFrames = 200;

const std::filesystem::path kContent = TB_CONTENT_DIR;

// The timed frames are stepped and drawn; only the drawing is timed, and
// allocations are counted on this thread in the drawing of the frames after.
void drawScene(benchmark::State& state, const std::string& scene) {
    headless::BackendSettings settings;
    settings.contentDir = kContent;
    settings.buildList = game::buildOrder();
    headless::HeadlessBackend backend(settings);
    const engine::GameArea area = engine::GameArea::fit(kWidth, kHeight);
    backend.engine().setScreenSize(area.size());
    std::string error;
    if (!backend.loadScene(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    desktop::OffscreenCanvas canvas(kWidth, kHeight);
    desktop::SceneRenderer renderer(canvas.renderer(), kContent / "art", desktop::findFontFiles());
    renderer.setSoftwareTarget(canvas.surface());
    std::size_t allocations = 0;
    const auto frame = [&] {
        backend.step(kFrame);
        const auto start = std::chrono::steady_clock::now();
        const std::size_t before = bench::threadAllocationCount();
        renderer.draw(backend.engine(), area);
        canvas.finish();
        allocations += bench::threadAllocationCount() - before;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    renderer.finishRasters();
    for (auto _ : state) state.SetIterationTime(frame());
    allocations = 0;
    for (int i = 0; i < kCountedFrames; ++i) frame();
    if (allocations != 0) state.SkipWithError("the drawing used the heap in steady state");
    state.SetLabel(backend.engine().sceneName());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
}

// The least a frame that covers the screen costs: one opaque 1280 x 720
// picture copied in, nothing blended.
void fullScreenCopy(benchmark::State& state) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(kWidth) * kHeight, 0xff336699u);
    std::vector<std::uint32_t> canvas(picture.size());
    for (auto _ : state) {
        std::memcpy(canvas.data(), picture.data(), picture.size() * sizeof picture[0]);
        benchmark::DoNotOptimize(canvas.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fullScreenCopy)->Unit(benchmark::kMillisecond);

}  // namespace

namespace bench {

void registerDrawBenchmarks() {
    for (const std::string& scene : game::buildOrder()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(kContent / "scenes" / (scene + ".json"), ec)) continue;
        benchmark::RegisterBenchmark(("drawScene/" + scene).c_str(),
                                     [scene](benchmark::State& state) { drawScene(state, scene); })
            ->Iterations(kTimedFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
