/*
 * Plays short replay scripts against the Hall scene and compares the whole printed log, time
 * stamps included. A script is parsed into a ReplayPlayer, the player is handed to the runner,
 * runUntil steps the backend in frames of 1/60 s, and printed() takes the lines that came out
 * since the last call. Lines with "replay:" come from the player, and lines with "Button" come
 * from the probe in the scene, so their order shows when an action was queued and when the game
 * saw it. A change of timing in the player, the runner or the input therefore shows up as a
 * changed stamp. The last test covers the runner alone, with no script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "run/LogPrinter.h"
#include "run/ReplayFixture.h"
#include "run/ReplayPlayer.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/Scene.h"
#include "support/ReplayLog.h"
#include "platform/services/AppServices.h"

namespace {

using Lines = std::vector<std::string>;

// The Hall fixture in a headless backend, its log printed as the runner prints it.
class ReplayRunTest : public ::testing::Test {
protected:
    // The runner takes the backend, so the backend must be declared above it: members are built in
    // the order of their declaration, not of this list.
    ReplayRunTest() : runner(backend, 1.0 / 60.0) {
        std::string error;
        // EXPECT and not ASSERT, because a constructor can't use the early return that ASSERT
        // makes.
        EXPECT_TRUE(backend.loadScene("Hall", error)) << error;
    }

    headless::ReplayPlayer& replay(const std::string& script) {
        auto parsed = headless::parseReplayScript(script, "run.txt");
        // ASSERT would need a void function, and this one returns the player; a failed parse is
        // reported here and the test goes on.
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        player = std::make_unique<headless::ReplayPlayer>(std::move(parsed.script));
        // The runner gets a plain pointer, so the fixture's member keeps the player alive through
        // the runs that follow.
        runner.setReplay(player.get());
        return *player;
    }

    // The lines printed since the last call.
    Lines printed() { return engine::testkit::replaylog::takePrinted(out); }

    // The printer writes into this stream, so the stream is declared first and destroyed last.
    std::ostringstream out;
    headless::LogPrinter printer{out};
    headless::HeadlessBackend backend{headless::BackendSettings{}, headless::testing::makeHallScenes()};
    headless::HeadlessRunner runner;
    std::unique_ptr<headless::ReplayPlayer> player;
};

// At 60 frames a second an action logged at 0.500 reaches the probe one frame later, at 0.517. The
// drag's 0.05 s are three frames: x goes from -2 to 6, so a third of the way is -2 + 8/3 = 0.67,
// and y goes from -2 to 0, so it is then at -1.33. The drag ends with the up event at Shelf/2,
// without a drag line for the last point.
TEST_F(ReplayRunTest, PlaysEachActionThroughTheGamesOwnInput) {
    replay(
        "# every kind of action once\n"
        "0.5  tap Button\n"
        "1    press Seating.seats[0]   # Button again, through the field that holds it\n"
        "1.05 release\n"
        "1.5  drag Button to Shelf/2 over 0.05\n"
        "2    back\n");
    runner.runUntil(2.5);
    EXPECT_EQ(printed(), (Lines{
                             // Queued once the run reaches 0.5; the game reads it in the next frame.
                             "[0.500] replay: tap Button at (-2.00, -2.00)",
                             "[0.517] Button down (-2.00, -2.00)",
                             "[0.617] Button up (-2.00, -2.00)",  // lifted 0.1 s after the press
                             "[1.000] replay: press Seating.seats[0] at (-2.00, -2.00)",
                             "[1.017] Button down (-2.00, -2.00)",
                             "[1.050] replay: release",
                             "[1.067] Button up (-2.00, -2.00)",
                             // A third and two thirds of the way, then the end.
                             "[1.500] replay: drag Button at (-2.00, -2.00) to Shelf/2 at (6.00, 0.00) over 0.05 s",
                             "[1.517] Button down (-2.00, -2.00)",
                             "[1.533] Button drag (0.67, -1.33)",
                             "[1.550] Button drag (3.33, -0.67)",
                             "[1.567] Button up (6.00, 0.00)",
                             "[2.000] replay: back",
                             "[2.017] Button saw the back key",
                         }));
}

TEST_F(ReplayRunTest, SkipsWhatItCannotPlayWithOneLineEach) {
    replay(
        "0.5  tap Nobody\n"
        "0.6  drag Button to Seating.seats[5] over 1\n"
        "0.7  release\n"
        "1    tap Button\n"
        "1.05 press Bubble\n"
        "2    tap Button\n");
    runner.runUntil(1.5);
    EXPECT_EQ(printed(), (Lines{
                             "[0.500] replay: line 1: no target \"Nobody\", tap skipped",
                             "[0.600] replay: line 2: no target \"Seating.seats[5]\", drag skipped",
                             "[0.700] replay: line 3: no finger is down, release skipped",
                             "[1.000] replay: tap Button at (-2.00, -2.00)",
                             "[1.017] Button down (-2.00, -2.00)",
                             "[1.050] replay: line 5: the finger was still down, lifted first",
                             "[1.050] replay: press Bubble at (2.00, 1.00)",
                             "[1.067] Button up (-2.00, -2.00)",
                         }));
    // The same replay goes on from 1.5 with the camera switched off. The target still exists, so
    // the message must name the camera and not the target.
    backend.engine().scene().find("Main Camera")->setActive(false);
    runner.runUntil(2.5);
    EXPECT_EQ(printed(), (Lines{"[2.000] replay: line 6: no main camera, tap of \"Button\" skipped"}));
}

// 600,000 dump lines with --log once wrote 20 GB: dumps have a bound for the
// whole run, and so has the log printed.
TEST_F(ReplayRunTest, DumpsAndThePrintedLogStayWithinTheirBoundsWithOneLineEach) {
    auto parsed = headless::parseReplayScript("0.5 dump\n0.6 dump\n0.7 dump\n0.8 dump\n", "run.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::size_t perDump = backend.engine().scene().objectCount() + 1;  // and the heading
    // The second argument is the bound on dump lines for the run. The first dump fits whole, the
    // second gets the 3 lines left, and the third and fourth get none.
    player = std::make_unique<headless::ReplayPlayer>(std::move(parsed.script), perDump + 3);
    runner.setReplay(player.get());
    runner.runUntil(1);
    const Lines lines = printed();
    const auto dumpLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        // The closing bracket of the time stamp is part of the pattern, which keeps the player's
        // own "replay: dump" lines out of the count.
        return l.find("] dump: ") != std::string::npos;
    });
    EXPECT_EQ(static_cast<std::size_t>(dumpLines), perDump + 3);
    const Lines told = {"[0.600] replay: line 2: this run has logged " + std::to_string(perDump + 3) +
                        " dump lines, the most a run may; this dump and the later ones are cut"};
    // Cutting is told once, at the second dump, though two more dumps follow.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), told[0]), 1) << ::testing::PrintToString(lines);
    // A dump past the bound is still announced as an action; only its contents are gone.
    EXPECT_EQ(lines.back(), "[0.800] replay: dump");

    std::ostringstream bounded;
    {
        // This printer has a bound of 60 bytes and listens only within this block. The note that
        // the bound was reached is printed on top of it, since 25 bytes would not hold it.
        headless::LogPrinter small(bounded, 60);
        for (int i = 0; i < 100; ++i) engine::debugLog().write("a line of twenty-six bytes");
    }
    EXPECT_EQ(bounded.str(), "[1.000] a line of twenty-six bytes\n"  // 35 bytes; a second would pass 60
                             "[1.000] log: 60 bytes printed, the most a run may; the rest of its log is not\n");
}

// The first move is due at 0.6 and reaches x = 1 at 0.667, though the second is already queued at
// 0.65. The second then starts from there and not from the press point: 3 units in three frames
// give 0, -1 and -2. No drag is logged at 0.617, because the finger has not moved yet. The finger
// is up from 0.8 on, so the last move has nothing to take along.
TEST_F(ReplayRunTest, AMoveTakesTheHeldFingerAlongAndKeepsItDown) {
    replay(
        "0.5  press Button\n"
        "0.6  move 1,-2 over 0.05   # a scrub to the right\n"
        "0.65 move Button over 0.05 # and back, at once\n"
        "0.8  release\n"
        "0.9  move Button over 1\n");
    runner.runUntil(1.5);
    EXPECT_EQ(printed(), (Lines{
                             "[0.500] replay: press Button at (-2.00, -2.00)",
                             "[0.517] Button down (-2.00, -2.00)",
                             "[0.600] replay: move 1,-2 at (1.00, -2.00) over 0.05 s",
                             // Like a drag: the frames after it was due see a third and two thirds of the way.
                             "[0.633] Button drag (-1.00, -2.00)",
                             "[0.650] Button drag (0.00, -2.00)",
                             "[0.650] replay: move Button at (-2.00, -2.00) over 0.05 s",
                             "[0.667] Button drag (1.00, -2.00)",
                             "[0.683] Button drag (0.00, -2.00)",
                             "[0.700] Button drag (-1.00, -2.00)",
                             "[0.717] Button drag (-2.00, -2.00)",
                             "[0.800] replay: release",
                             "[0.817] Button up (-2.00, -2.00)",
                             "[0.900] replay: line 5: no finger is held down (press first), move skipped",
                         }));
}

TEST_F(ReplayRunTest, APausedGameStillGetsItsTaps) {
    // One step brings game time to 0.25, where the pause holds it. The script's times keep
    // counting, so the tap due at 0.5 is played, but all its lines carry 0.250.
    backend.step(0.25);
    backend.engine().setPaused(true);
    replay("0.5 tap Button\n");
    runner.runUntil(1);
    EXPECT_EQ(printed(), (Lines{
                             "[0.250] replay: tap Button at (-2.00, -2.00)",
                             "[0.250] Button down (-2.00, -2.00)",
                             "[0.250] Button up (-2.00, -2.00)",
                         }));
}

TEST(HeadlessRunnerTest, StepsWholeFramesUntilTheEndOrAQuit) {
    // With steps of 0.3 the third frame ends at 0.9 and a fourth would end at 1.2, past 1, so the
    // count is 3.
    const struct {
        double step, until;
        std::uint64_t frames;
    } cases[] = {
        {1.0 / 60.0, 10, 600},  // rounding does not lose the last frame
        {0.3, 1, 3},            // a frame that would pass the end is not stepped
        {0.5, 0.4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        headless::HeadlessBackend backend(headless::BackendSettings{}, headless::testing::makeHallScenes());
        headless::HeadlessRunner runner(backend, c.step);
        EXPECT_EQ(runner.runUntil(c.until), c.frames);
        EXPECT_EQ(backend.engine().time().frame, c.frames);
    }
    headless::HeadlessBackend backend(headless::BackendSettings{}, headless::testing::makeHallScenes());
    headless::HeadlessRunner runner(backend, 0.1);
    // Adding 0.1 ten times in doubles falls just short of 1, and that must not let an eleventh
    // frame in.
    EXPECT_EQ(runner.runUntil(1), 10u);
    backend.engine().app().quit();
    // The result counts the frames of this call, not of the whole run; without the quit it would
    // be another 10.
    EXPECT_EQ(runner.runUntil(2), 0u) << "the game asked to stop";
}

}  // namespace
