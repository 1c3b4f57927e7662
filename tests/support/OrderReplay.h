#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/PrefFileFormat.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace engine::testkit {

// What a whole order replayed from the hall left: the log without times and
// the preferences at the end.
struct OrderReplay {
    std::vector<std::string> lines;
    PrefMap saved;
};

// Plays the committed script tests/data/replays/<name> from the hall with
// the game binary, its preferences in a file of their own, and checks that
// the run ended well and met no missing content on the way.
inline OrderReplay playOrderReplay(const std::string& name) {
    const std::filesystem::path script = std::filesystem::path(TB_TEST_DATA_DIR) / "replays" / name;
    TempDir dir;
    const std::string prefs = (dir / "prefs.txt").string();
    const BinaryOutcome run =
        runGameBinary({"--headless", "--scene", "Selection", "--replay", script.string(), "--prefs", prefs, "--log"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    OrderReplay replay;
    replay.lines = replaylog::linesOf(run.out);
    for (const std::string& line : replay.lines) {
        using replaylog::contains;
        EXPECT_FALSE(contains(line, "missing") || contains(line, "couldn't") || contains(line, "skipped") ||
                     contains(line, "no behaviour"))
            << line;
    }
    std::string error;
    EXPECT_TRUE(decodePrefFile(readTextFile(prefs), replay.saved, error)) << error;
    return replay;
}

}  // namespace engine::testkit
