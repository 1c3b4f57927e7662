#pragma once

#include <ostream>

#include "desktop/DesktopOptions.h"
#include "run/CommandLineRun.h"

namespace desktop {

// The one of the three desktop runs that options ask for.
int runDesktop(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err);

// The three desktop runs. Each starts the game as the headless runner does
// (headless::runHeadless), then goes on in its own way; log lines go to out,
// messages to err, and each returns the exit code.

// Plays in a window on real time until the game quits or the window closes;
// falls back to the headless run, and says so, where no window can open.
int playInWindow(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err);
// Runs on the fixed step until --at, then saves the game area as a PNG.
int takeScreenshot(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err);
// Steps and draws N frames offscreen, and prints how long each part took.
int benchFrames(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err);

}  // namespace desktop

// The desktop module's entry (see DesktopModule): runDesktop.
extern "C" int tinybistro_desktop_run(const desktop::DesktopOptions* options, const headless::GameSetup* game,
                                      std::ostream* out, std::ostream* err);
