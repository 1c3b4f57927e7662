#pragma once

// A whole order replayed by the game binary from the hall, as the order
// replay tests run it: the script from tests/data/replays, the log printed,
// the preferences kept in a file of their own.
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
    BinaryOutcome run;
    // The printed lines without their times.
    std::vector<std::string> lines;
    // The preferences as the run left them.
    PrefMap saved;
    std::string prefsError;
};

inline OrderReplay playOrderReplay(const std::string& script) {
    TempDir dir;
    const std::string prefs = (dir / "prefs.txt").string();
    const std::string path = (std::filesystem::path(TB_TEST_DATA_DIR) / "replays" / script).string();
    OrderReplay replay;
    replay.run = runGameBinary({"--headless", "--scene", "Selection", "--replay", path, "--prefs", prefs, "--log"});
    replay.lines = replaylog::linesOf(replay.run.out);
    decodePrefFile(readTextFile(prefs), replay.saved, replay.prefsError);
    return replay;
}

// A line telling of content that is not there, or of a step the script
// could not play.
inline bool reportsTrouble(const std::string& line) {
    using replaylog::contains;
    return contains(line, "missing") || contains(line, "couldn't") || contains(line, "skipped") ||
           contains(line, "no behaviour");
}

// The run ended well, wrote nothing on stderr, told of no trouble and left
// a preferences file that reads back.
inline ::testing::AssertionResult ranCleanly(const OrderReplay& replay) {
    if (replay.run.code != 0 || !replay.run.err.empty())
        return ::testing::AssertionFailure() << "exit code " << replay.run.code << ", stderr: " << replay.run.err;
    for (const std::string& line : replay.lines)
        if (reportsTrouble(line)) return ::testing::AssertionFailure() << "the log says: " << line;
    if (!replay.prefsError.empty()) return ::testing::AssertionFailure() << "preferences: " << replay.prefsError;
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testkit
