#include <cstdio>

#include "desktop/DesktopRuns.h"
#include "desktop/GameArea.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/RunSupport.h"
#include "desktop/SceneRenderer.h"
#include "headless/HeadlessBackend.h"
#include "headless/HeadlessRunner.h"
#include "platform/Engine.h"

namespace desktop {

int takeScreenshot(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err) {
    headless::HeadlessOptions run = options.run;
    run.until = options.at;
    const GameArea area =
        GameArea::fit(static_cast<float>(options.size.width), static_cast<float>(options.size.height));
    const auto font = fontFileOrWarn(err);
    headless::RunStage stage;
    stage.prepare = [&](engine::Engine& engine) { engine.setScreenSize(area.size()); };
    stage.drive = [&](headless::HeadlessBackend& backend, headless::HeadlessRunner& runner, headless::ReplayPlayer*,
                      double until) {
        runner.runUntil(until);
        OffscreenCanvas canvas(options.size.width, options.size.height);
        if (!canvas.ok()) {
            err << kProgram << canvas.error() << '\n';
            return headless::kExitNotStarted;
        }
        SceneRenderer renderer(canvas.renderer(), run.contentDir / "art", font);
        renderer.draw(backend.engine(), area);
        std::string error;
        if (!canvas.savePng(options.screenshot, error)) {
            err << kProgram << error << '\n';
            return headless::kExitNotStarted;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", runner.runTime());
        err << kProgram << "saved " << options.screenshot.string() << " (" << options.size.width << "x"
            << options.size.height << ", " << seconds << " s of run time)\n";
        return headless::kExitDone;
    };
    return headless::runHeadless(run, game, out, err, stage);
}

}  // namespace desktop
