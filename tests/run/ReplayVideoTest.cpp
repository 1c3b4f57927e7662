// Replay scripts finish, close and skip the house video.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "run/LogPrinter.h"
#include "run/ReplayPlayer.h"
#include "platform/video/HouseVideoStage.h"
#include "platform/video/VideoNetworks.h"
#include "platform/video/VideoFixture.h"
#include "support/ReplayLog.h"

namespace {

using Lines = std::vector<std::string>;

// Runs scripts against a backend that has a Hall and a short house video. The backend is made in
// the constructor's body because its settings and scenes must be filled in first, hence the
// pointers. The runner refers to the backend and is declared after it, so it is destroyed first.
class ReplayVideoTest : public ::testing::Test {
protected:
    ReplayVideoTest() {
        auto scenes = std::make_unique<engine::testkit::TextScenes>();
        scenes->add("Hall", video_test::kHall);
        // The short video takes the scene name that the stage itself defines, so the name here
        // follows any change there.
        scenes->add(engine::HouseVideoStage::kSceneName, video_test::kShortVideo);
        headless::BackendSettings settings;
        // The game's own sounds, so that every clip the video plays has its recipe.
        settings.contentDir = TB_CONTENT_DIR;
        backend = std::make_unique<headless::HeadlessBackend>(settings, std::move(scenes));
        std::string error;
        EXPECT_TRUE(backend->loadScene("Hall", error)) << error;
        runner = std::make_unique<headless::HeadlessRunner>(*backend, 1.0 / 60.0);
    }

    // Returns void so that ASSERT can be used. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void play(const std::string& script) {
        auto parsed = headless::parseReplayScript(script, "run.txt");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        player = std::make_unique<headless::ReplayPlayer>(std::move(parsed.script));
        runner->setReplay(player.get());
    }
    // Shows the short video with the button given and keeps how it ends.
    void show(engine::VideoButton button) {
        engine::HouseVideoStage::Show s;
        s.button = button;
        // The callback runs later, during runUntil, and writes to the fixture through this. Every
        // end other than Finished is noted as "closed", and that includes a skip.
        s.onEnded = [this](engine::VideoEnd how) {
            ends.push_back(how == engine::VideoEnd::Finished ? "finished" : "closed");
        };
        ASSERT_TRUE(stage().show(std::move(s)));
    }
    engine::HouseVideoStage& stage() { return backend->engine().videos().stage(); }
    Lines printed() { return engine::testkit::replaylog::takePrinted(out); }

    std::ostringstream out;
    headless::LogPrinter printer{out};
    std::unique_ptr<headless::HeadlessBackend> backend;
    std::unique_ptr<headless::HeadlessRunner> runner;
    std::unique_ptr<headless::ReplayPlayer> player;
    std::vector<std::string> ends;
};

TEST_F(ReplayVideoTest, CloseAndSkipTapTheVideosButtonOnceItShowsAndFinishPlaysItToItsEnd) {
    play(
        "0.1 video finish\n"
        "0.5 video close\n"
        "0.6 video skip\n"
        "1.5 video close\n"
        "3.0 video finish\n"
        "5.0 video skip\n"
        "6.0 video finish\n");
    runner->runUntil(0.3);
    show(engine::VideoButton::Close);
    runner->runUntil(2.5);
    EXPECT_EQ(ends, std::vector<std::string>{"closed"});
    show(engine::VideoButton::Skip);
    runner->runUntil(3.5);
    // The second video has a skip button, but finish does not use it, so the end is reported as
    // "finished".
    EXPECT_EQ(ends, (std::vector<std::string>{"closed", "finished"}));
    show(engine::VideoButton::Skip);
    runner->runUntil(7);
    EXPECT_EQ(ends, (std::vector<std::string>{"closed", "finished", "closed"}));
    // The log's times are game time, which stands still while a video shows:
    // the first video holds it at 0.3 from run time 0.3 to 1.6, the second
    // (shown at run time 2.5) at 1.183, the third (3.5) at 1.667.
    EXPECT_EQ(printed(), (Lines{
                             "[0.100] replay: line 1: no video is showing, video finish skipped",
                             "[0.300] replay: line 2: the video's button is not showing yet, video close skipped",
                             "[0.300] replay: line 3: the video has a close button, not a skip button, video skip skipped",
                             "[0.300] replay: video close at (7.00, 4.00)",
                             "[1.183] replay: video finish",
                             "[1.667] replay: video skip at (7.00, 4.00)",
                             "[2.550] replay: line 7: no video is showing, video finish skipped",
                         }));
}

}  // namespace
