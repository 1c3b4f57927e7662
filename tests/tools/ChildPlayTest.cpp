// The child-play tool's replays are bug reports: what it kept of a run plays
// again through the game binary to the same served and paid dish.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/PrefFileFormat.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::testkit::replaylog;

TEST(ChildPlayTest, EveryKitchensKeptReplayPlaysAgainToOneServedAndPaidDish) {
    engine::testkit::TempDir dir;
    // Seeds 41 and 42 for each of the six default dishes make twelve runs, two at a time. Without
    // --keep the tool deletes the script of a run that served its dish, and there would be nothing
    // to replay.
    const engine::testkit::BinaryOutcome played = engine::testkit::runProgram(
        TB_CHILDPLAY_BINARY, {"--seeds", "2", "--first", "41", "--jobs", "2", "--keep", "--failures", dir.path().string()});
    ASSERT_EQ(played.code, 0) << played.out << played.err;
    for (int dish = 1; dish <= 6; ++dish) {
        EXPECT_NE(played.out.find("Food" + std::to_string(dish) + ": 2 of 2 seeds"), std::string::npos) << played.out;
        for (const int seed : {41, 42}) {
            SCOPED_TRACE("dish " + std::to_string(dish) + " seed " + std::to_string(seed));
            // The name must match the one the tool builds for its scripts, or the check below
            // finds no file.
            const fs::path script = dir / ("dish" + std::to_string(dish) + "-seed" + std::to_string(seed) + ".txt");
            ASSERT_TRUE(fs::exists(script));
            const std::string prefs = (dir / "prefs.txt").string();
            // All replays share this path, so the last one's preferences must go first; otherwise
            // its coins would be counted in this run's total.
            fs::remove(prefs);
            const engine::testkit::BinaryOutcome run = engine::testkit::runGameBinary(
                {"--headless", "--scene", "Selection", "--seed", std::to_string(seed), "--replay", script.string(),
                 "--prefs", prefs, "--log"});
            ASSERT_EQ(run.code, 0) << run.err;
            const std::vector<std::string> lines = linesOf(run.out);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "sponj in else "), 1) << "the table wiped once";
            engine::PrefMap saved;
            std::string error;
            ASSERT_TRUE(engine::decodePrefFile(engine::testkit::readTextFile(prefs), saved, error)) << error;
            // Each kitchen visit pays 10 or nothing, the wipe 20 and a video a child started 200.
            const int coins = saved.at("TotalScore");
            // The least a good run can earn is one paying visit and the wipe, 10 + 20.
            EXPECT_GE(coins, 30);
            // Every payment is a multiple of 10, so no remainder may be left: 230 gives 30, then
            // 0.
            EXPECT_EQ((coins % 200) % 10, 0) << coins;
        }
    }
}

}  // namespace
