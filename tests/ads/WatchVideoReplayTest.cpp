// The committed video replay, played by the game binary: a whole video
// watched in the hall pays 200 coins, saved; the same run with the networks
// reporting on a worker thread prints the same log; offline on Android the
// player gets the notice and no coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/PrefFileFormat.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::testkit::replaylog;

// The script lies in the test data folder, whose path the build hands in as TB_TEST_DATA_DIR, so
// the working directory does not matter.
const fs::path kScript = fs::path(TB_TEST_DATA_DIR) / "replays" / "watch-video.txt";

// What one run leaves behind: exit code and printed text in run, the decoded preferences in saved.
struct Played {
    engine::testkit::BinaryOutcome run;
    engine::PrefMap saved;
};

// Starts the game binary in a process of its own, with a preferences path in a fresh TempDir, so
// coins saved by one run cannot reach the next. The extra options go after the common ones. The
// file is decoded before the function returns, while dir still exists.
Played play(const std::vector<std::string>& extra) {
    engine::testkit::TempDir dir;
    const std::string prefs = (dir / "prefs.txt").string();
    std::vector<std::string> args = {"--headless", "--replay", kScript.string(), "--prefs", prefs, "--log"};
    args.insert(args.end(), extra.begin(), extra.end());
    Played played{engine::testkit::runGameBinary(args), {}};
    std::string error;
    EXPECT_TRUE(engine::decodePrefFile(engine::testkit::readTextFile(prefs), played.saved, error)) << error;
    return played;
}

TEST(WatchVideoReplayTest, AWholeVideoInTheHallPays200CoinsSavedAndTheWorkerThreadChangesNothing) {
    const Played main = play({});
    ASSERT_EQ(main.run.code, 0) << main.run.err;
    EXPECT_EQ(main.run.err, "");
    const std::vector<std::string> lines = linesOf(main.run.out);
    for (const std::string& line : lines)
        EXPECT_FALSE(contains(line, "missing") || contains(line, "couldn't") || contains(line, "skipped") ||
                     contains(line, "no behaviour") || contains(line, "failed"))
            << line;
    // An empty result means that no step is missing; otherwise the failure shows the step that was
    // not found.
    EXPECT_EQ(firstMissingStep(lines, {"MainScore::0", "HandleRewardBasedVideoLoaded event received",
                                       "replay: tap Watch Video Popup/Video at (-1.75, -0.35)",
                                       "HandleRewardBasedVideoOpened event received",
                                       "HandleRewardBasedVideoStarted event received",
                                       "HandleRewardBasedVideoRewarded event received for 200 coins",
                                       "HandleRewardBasedVideoClosed event received",
                                       "replay: tap Watch Video Popup/Close at (3.60, 2.40)"}),
              "");
    // Finding the step once would not rule out a second payment, so the reward lines are counted
    // as well.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardBasedVideoRewarded event received for 200 coins"), 1);
    // The game's clock stood still for the video: opened and rewarded within a frame.
    const auto timeOf = [&](const std::string& text) {
        // The entries of lines compare equal to texts without a time stamp, so the stamp has to be
        // read from the raw output. The part up to and including the first ']' is returned.
        std::istringstream in(main.run.out);
        for (std::string line; std::getline(in, line);)
            if (untimed(line) == text) return line.substr(0, line.find(']') + 1);
        // A text that was never printed gives an empty stamp, which fails the comparisons below.
        return std::string();
    };
    EXPECT_EQ(timeOf("HandleRewardBasedVideoOpened event received"), "[11.167]");
    // 11.183 - 11.167 = 0.016 s, one frame at 60 frames a second.
    EXPECT_EQ(timeOf("HandleRewardBasedVideoRewarded event received for 200 coins"), "[11.183]");

    const std::vector<std::string> dump = dumpNumber(lines, 0);
    EXPECT_TRUE(contains(objectLine(dump, "Watch Video Popup"), "active=0")) << "the popup is closed";
    // With at() a missing key throws and fails the test, where a lookup with a default would hide
    // it.
    EXPECT_EQ(main.saved.at("TotalScore"), 200);

    const Played worker = play({"--video-events", "worker"});
    // The raw outputs are compared, time stamps included, so an event handled even one frame later
    // on the worker run would show.
    EXPECT_EQ(worker.run.out, main.run.out);
    EXPECT_EQ(worker.saved.at("TotalScore"), 200);
}

TEST(WatchVideoReplayTest, OfflineOnAndroidTheWatchButtonShowsItsNoticeAndPaysNothing) {
    const Played offline = play({"--offline", "--platform", "android"});
    ASSERT_EQ(offline.run.code, 0) << offline.run.err;
    const std::vector<std::string> lines = linesOf(offline.run.out);
    EXPECT_EQ(firstMissingStep(lines, {"replay: tap Watch Video Popup/Video at (-1.75, -0.35)", "Running on UI thread"}),
              "");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardBasedVideoOpened event received"), 0);
    // A run that pays nothing may leave the key out altogether, so a missing TotalScore counts as
    // 0.
    EXPECT_EQ(offline.saved.count("TotalScore") ? offline.saved.at("TotalScore") : 0, 0);
}

}  // namespace
