#pragma once

// Whole orders played by the game binary from the hall: a committed replay
// script run headless with a preferences file of its own, and what it left.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/PrefFileFormat.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace engine::testkit {

struct OrderRun {
    BinaryOutcome outcome;
    // The printed log, without times.
    std::vector<std::string> lines;
    // The preferences the run saved, or why they could not be read.
    PrefMap saved;
    std::string prefsError;
};

inline OrderRun playOrdersFromHall(const std::filesystem::path& script) {
    TempDir dir;
    const std::string prefs = (dir / "prefs.txt").string();
    OrderRun run;
    run.outcome =
        runGameBinary({"--headless", "--scene", "Selection", "--replay", script.string(), "--prefs", prefs, "--log"});
    run.lines = replaylog::linesOf(run.outcome.out);
    decodePrefFile(readTextFile(prefs), run.saved, run.prefsError);
    return run;
}

}  // namespace engine::testkit
