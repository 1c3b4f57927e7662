/*
 * Runs the game headless with a canvas to draw on, by filling in the hooks of a RunStage and
 * passing it to runHeadless. The prepare hook gives the engine its screen size, the problem hook
 * feeds the notice, and the drive hook makes the canvas and renderer before calling the caller's
 * drive. The hooks hold references to locals here, so they must not be called after this function
 * returns.
 */
#include "desktop/OffscreenRun.h"

#include "desktop/GrownUpsNotice.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/RunSupport.h"
#include "desktop/SceneRenderer.h"
#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "platform/Engine.h"

namespace desktop {

int runOffscreen(const DesktopOptions& options, const headless::HeadlessOptions& run, const headless::GameSetup& game,
                 std::ostream& out, std::ostream& err, const OffscreenDrive& drive) {
    const engine::GameArea area =
        engine::GameArea::fit(static_cast<float>(options.size.width), static_cast<float>(options.size.height));
    const FontFiles fonts = fontFilesOrWarn(err);
    GrownUpsNotice notice;
    headless::RunStage stage;
    stage.prefsProblem = [&notice](const std::string& line) { notice.raise(line); };
    stage.prepare = [&](engine::Engine& engine) { engine.setScreenSize(area.size()); };
    stage.drive = [&](headless::HeadlessBackend& backend, headless::HeadlessRunner& runner, headless::ReplayPlayer*,
                      double until) {
        OffscreenCanvas canvas(options.size.width, options.size.height);
        if (!canvas.ok()) {
            err << kProgram << canvas.error() << '\n';
            return headless::kExitNotStarted;
        }
        // Declared after the canvas, so it is destroyed before the SDL renderer it was given.
        SceneRenderer renderer(canvas.renderer(), run.contentDir / "art", fonts);
        renderer.setSoftwareTarget(canvas.surface());
        // As the window would show it at the run's end.
        renderer.setNotice(notice.step(until));
        return drive(backend, runner, canvas, renderer, area, until);
    };
    return headless::runHeadless(run, game, out, err, stage);
}

}  // namespace desktop
