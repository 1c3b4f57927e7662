/*
 * Sends a run to the screenshot, the benchmark or the window by options.mode and returns its exit
 * code; the C entry dereferences its four pointers, so none may be null.
 */
#include "desktop/DesktopRuns.h"

namespace desktop {

int runDesktop(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err) {
    switch (options.mode) {
        case DesktopOptions::Mode::Screenshot:
            return takeScreenshot(options, game, out, err);
        case DesktopOptions::Mode::Bench:
            return benchFrames(options, game, out, err);
        case DesktopOptions::Mode::Window:
            break;
    }
    // Window leaves the switch by break and ends here.
    return playInWindow(options, game, out, err);
}

}  // namespace desktop

extern "C" int tinybistro_desktop_run(const desktop::DesktopOptions* options, const headless::GameSetup* game,
                                      std::ostream* out, std::ostream* err) {
    return desktop::runDesktop(*options, *game, *out, *err);
}
