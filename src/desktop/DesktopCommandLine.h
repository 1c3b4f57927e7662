#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "headless/CommandLineRun.h"

namespace desktop {

// The whole program behind `tinybistro`: the window, --screenshot,
// --bench-frames, or the headless runner with --headless. args excludes the
// program name. Log lines go to out, messages to err; returns the exit code.
int runCommandLine(const std::vector<std::string>& args, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err);

}  // namespace desktop
