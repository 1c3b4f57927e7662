#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "run/CommandLineRun.h"

namespace childplay {

// One kitchen played as a small child plays it, then finished as a grown-up
// would: from the hall, the order of the dish's table is opened; in the
// kitchen a random stretch of child's touches (taps anywhere, double taps,
// presses held across a step, early and late drags, drops anywhere, the back
// key) comes first, then the proper steps, whatever state the kitchen is in;
// back in the hall the tray is tapped and the table wiped. The dish must be
// served and paid: each kitchen visit pays nothing (given up) or 10, the
// wipe 20, and nothing else.
struct Case {
    int dish = 1;  // 1 to 6, the table of that slot
    std::uint64_t seed = 1;
};

struct Report {
    bool served = false;
    std::string why;     // what went wrong, when not served
    std::string script;  // the replay of the whole run
    double seconds = 0;  // game run time it took
};

// The command line that plays a report's script again (from FILE).
std::string replayCommand(const Case& c, const std::string& file);

// scriptCopy, when given, gets each line of the replay as it is made.
Report playLikeAChild(const Case& c, const headless::GameSetup& game, std::FILE* scriptCopy = nullptr);

}  // namespace childplay
