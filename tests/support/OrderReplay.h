#pragma once

// Whole orders played by the game binary from the hall with a committed
// replay script (--scene Selection --replay FILE --log, a fresh preference
// file): what it printed, without times, and what it saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/PrefFileFormat.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace engine::testkit {

struct OrderReplay {
    std::vector<std::string> lines;
    PrefMap saved;
};

// Fails the test when the run fails, complains on stderr, or logs a content
// report or a replay action it could not play.
inline OrderReplay playFromTheHall(const std::filesystem::path& script) {
    using namespace replaylog;
    TempDir dir;
    const std::string prefs = (dir / "prefs.txt").string();
    const BinaryOutcome run =
        runGameBinary({"--headless", "--scene", "Selection", "--replay", script.string(), "--prefs", prefs, "--log"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    OrderReplay replay;
    replay.lines = linesOf(run.out);
    for (const std::string& line : replay.lines) {
        EXPECT_FALSE(contains(line, "missing") || contains(line, "couldn't") || contains(line, "skipped") ||
                     contains(line, "no behaviour"))
            << line;
    }
    std::string error;
    EXPECT_TRUE(decodePrefFile(readTextFile(prefs), replay.saved, error)) << error;
    return replay;
}

}  // namespace engine::testkit
