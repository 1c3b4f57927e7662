/*
 * Times the game's update and its drawing apart, over a set number of offscreen frames, and prints
 * the median and 99th percentile of each. runOffscreen supplies the game, the canvas and the
 * renderer, and calls the lambda here to run the loop. Each frame adds one sample to both lists,
 * so they stay equal in length.
 */
#include <chrono>
#include <cstdio>
#include <vector>

#include "desktop/DesktopRuns.h"
#include "desktop/FrameTimes.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/OffscreenRun.h"
#include "desktop/RunSupport.h"
#include "desktop/SceneRenderer.h"
#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "platform/Engine.h"
#include "platform/render/GameArea.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The width of 7 pads "draw:" to the length of "update:", so the figures of the two lines stand in
// one column.
std::string summaryLine(const char* what, const std::vector<double>& samples) {
    const TimeSummary summary = summarise(samples);
    char line[128];
    std::snprintf(line, sizeof line, "%-7s median %.3f ms, 99th percentile %.3f ms\n", what, summary.median,
                  summary.p99);
    return line;
}

}  // namespace

int benchFrames(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err) {
    const headless::HeadlessOptions& run = options.run;
    return runOffscreen(options, run, game, out, err,
                        [&](headless::HeadlessBackend& backend, headless::HeadlessRunner& runner,
                            OffscreenCanvas& canvas, SceneRenderer& renderer, const engine::GameArea& area, double) {
                            std::vector<double> update, draw;
                            update.reserve(options.benchFrames);
                            draw.reserve(options.benchFrames);
                            for (unsigned frame = 0; frame < options.benchFrames; ++frame) {
                                // Three clock readings bound two spans that meet at stepped, so no
                                // work between update and drawing goes uncounted.
                                const auto start = Clock::now();
                                // One frame, by the runner's own clock; none when the game quit.
                                if (runner.runUntil(runner.runTime() + run.step) == 0) break;
                                const auto stepped = Clock::now();
                                renderer.draw(backend.engine(), area);
                                // Inside the timed span, so what finishing the picture costs
                                // counts as drawing.
                                canvas.finish();
                                const auto drawn = Clock::now();
                                update.push_back(millisecondsBetween(start, stepped));
                                draw.push_back(millisecondsBetween(stepped, drawn));
                            }
                            // Prints the number of frames measured, which is below the number
                            // asked for when the game quits early. With none at all, summarise
                            // gives zeros.
                            out << "frames: " << update.size() << " at " << options.size.width << "x"
                                << options.size.height << ", scene " << backend.engine().sceneName()
                                << ", software renderer, no vsync\n"
                                << summaryLine("update:", update) << summaryLine("draw:", draw);
                            return headless::kExitDone;
                        });
}

}  // namespace desktop
