#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "run/CommandLineRun.h"

namespace desktop {

// What runs the window, a screenshot or the frame benchmark once the command
// line has asked for one: runDesktop, directly or from the desktop module.
using DesktopRun =
    std::function<int(const DesktopOptions&, const headless::GameSetup&, std::ostream& out, std::ostream& err)>;

// The whole program behind `tinybistro`: the window, --screenshot,
// --bench-frames (through desktop), or the headless runner with --headless.
// args excludes the program name. Log lines go to out, messages to err;
// returns the exit code.
int runCommandLine(const std::vector<std::string>& args, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err, const DesktopRun& desktop);

}  // namespace desktop
