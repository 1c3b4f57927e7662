/*
 * Runs a game offscreen to a requested time, draws the scene once and saves it as a PNG.
 * runOffscreen is handed the adjusted options and a callback that does the advancing, drawing and
 * saving.
 */
#include <cstdio>

#include "desktop/DesktopRuns.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/OffscreenRun.h"
#include "desktop/RunSupport.h"
#include "desktop/SceneRenderer.h"
#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "platform/Engine.h"
#include "platform/render/GameArea.h"

namespace desktop {

int takeScreenshot(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err) {
    // Changed on a copy, since options is const: the screenshot's time replaces whatever end the
    // run had.
    headless::HeadlessOptions run = options.run;
    run.until = options.at;
    return runOffscreen(
        options, run, game, out, err,
        [&](headless::HeadlessBackend& backend, headless::HeadlessRunner& runner, OffscreenCanvas& canvas,
            SceneRenderer& renderer, const engine::GameArea& area, double until) {
            // The run must advance before the draw, or the picture would show an earlier moment.
            runner.runUntil(until);
            renderer.draw(backend.engine(), area);
            std::string error;
            if (!canvas.savePng(options.screenshot, error)) {
                err << kProgram << error << '\n';
                return headless::kExitNotStarted;
            }
            // Three decimals, so 2.5 reads "2.500"; snprintf cuts off anything longer than the
            // buffer.
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f", runner.runTime());
            err << kProgram << "saved " << options.screenshot.string() << " (" << options.size.width << "x"
                << options.size.height << ", " << seconds << " s of run time)\n";
            return headless::kExitDone;
        });
}

}  // namespace desktop
