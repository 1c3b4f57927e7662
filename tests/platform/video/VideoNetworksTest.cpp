// The two local video networks: loads, readiness, their events and results,
// and the threads they report on.
#include "platform/video/VideoNetworks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VideoFixture.h"
#include "platform/video/HouseVideoPlayer.h"

namespace {

using namespace video_test;
using engine::EventThread;
using engine::ShowResult;
using engine::VideoFill;
using engine::VideoNetworkSettings;

// Each test gets a fresh VideoGame, so it starts in the hall with one frame already stepped and
// nothing configured or loaded by another test.
class VideoNetworksTest : public ::testing::Test, public VideoGame {
protected:
    engine::RewardedVideo& unit() { return eng.videos().unit().rewardedVideo(); }
    engine::PlacementVideoNetwork& placement() { return eng.videos().placement(); }

    void setBoth(VideoNetworkSettings settings) { eng.videos().configure({settings, settings}); }

    // Every one of the seven events into the record, by name.
    void listen() {
        // The handler from note takes whatever arguments an event passes, so one form serves
        // events with and without data.
        unit().loaded.subscribe(record.note("loaded"));
        // The message belongs in the recorded name, so note is called only when the event arrives
        // and its handler is run at once: "No fill" becomes "failed: No fill".
        unit().failedToLoad.subscribe([this](const std::string& message) {
            record.note("failed: " + message)();
        });
        unit().opening.subscribe(record.note("opening"));
        unit().started.subscribe(record.note("started"));
        unit().rewarded.subscribe([this](const engine::Reward& reward) {
            record.note("rewarded " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)))();
        });
        unit().closed.subscribe(record.note("closed"));
        unit().leftApplication.subscribe(record.note("left"));
    }
    // Shows a placement video, plays it out and returns its one result. The callback writes to a
    // local vector, so the result has to arrive during playVideo. A missing or doubled result
    // fails the size check, and Failed is then only a fallback value.
    ShowResult showPlacement() {
        std::vector<ShowResult> results;
        engine::ShowOptions options;
        options.resultCallback = [&results, this](ShowResult r) {
            results.push_back(r);
            record.note("result")();
        };
        placement().show("rewardedVideo", options);
        playVideo(false);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? ShowResult::Failed : results.front();
    }
    // Plays a showing video to its end, or leaves it with its button.
    void playVideo(bool leaveEarly) {
        // A refused show leaves nothing on the stage, and then only the two closing frames are
        // stepped.
        if (stage().showing()) {
            if (leaveEarly) {
                // The button comes at 1 s and the video ends at 3 s, so 1.2 s (72 frames) leaves
                // room for the tap's five frames.
                stepSeconds(1.2);
                tapVideoButton();
            } else {
                // 3.2 s is 192 frames, past the video's 180.
                stepSeconds(3.2);
            }
        }
        engine::testkit::stepFrames(eng, 2);
    }

    EventRecord record;
};

TEST_F(VideoNetworksTest, ALoadAnswersASecondLaterWithTheSettingsAnswer) {
    struct Case {
        const char* name;
        const char* fill;
        const char* unitId;
        const char* event;
    };
    const Case cases[] = {
        {"a video", "video", "unit-1", "loaded"},
        {"no fill", "none", "unit-1", "failed: No fill"},
        {"failing", "fail:Network timed out", "unit-1", "failed: Network timed out"},
        {"no unit id", "video", "", "failed: Missing ad unit id"},
    };
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers are subscribed once for all cases, so the names of the case before must go.
        record.names.clear();
        setBoth(*engine::readVideoFill(c.fill));
        unit().loadAd({}, c.unitId);
        unit().loadAd({}, c.unitId);  // joins the load under way
        // 0.95 s rounds to 57 frames and the next 0.1 s adds 6, so the answer has to fall between
        // frames 57 and 63, around one second.
        stepSeconds(0.95);
        EXPECT_TRUE(record.names.empty());
        stepSeconds(0.1);
        // The exact one-element list also proves that the second loadAd gave no second answer.
        EXPECT_EQ(record.names, std::vector<std::string>{c.event});
        // The first case leaves a loaded video behind, so the later ones also check that it does
        // not outlast a failed load.
        EXPECT_EQ(unit().isLoaded(), std::string(c.event) == "loaded");
    }
}

TEST_F(VideoNetworksTest, AShownUnitVideoRewardsOnlyWhenWatchedToItsEndAndIsThenGone) {
    listen();
    for (const bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "closed early" : "watched");
        record.names.clear();
        unit().loadAd({}, "unit-1");
        stepSeconds(1.1);
        // The steps below use the stage's player, which needs a video that really started, so the
        // test stops here without one.
        ASSERT_TRUE(unit().isLoaded());
        unit().show();
        EXPECT_FALSE(unit().isLoaded()) << "a shown video is not shown again";
        EXPECT_TRUE(stage().showing());
        EXPECT_EQ(stage().player()->buttonKind(), engine::VideoButton::Close);
        playVideo(leaveEarly);
        // The two flows differ only in the reward, which comes before closed.
        const std::vector<std::string> watched = {"loaded", "opening", "started", "rewarded coins 200", "closed"};
        const std::vector<std::string> left = {"loaded", "opening", "started", "closed"};
        EXPECT_EQ(record.names, leaveEarly ? left : watched);
        unit().show();
        EXPECT_FALSE(stage().showing()) << "nothing to show until the next load";
    }
}

TEST_F(VideoNetworksTest, APlacementIsReadyOnceInitialisedWithAVideoAndReportsHowItsVideoEnded) {
    EXPECT_FALSE(placement().isReady("rewardedVideo")) << "not initialised";
    // Even a show that cannot start calls back, with Failed.
    EXPECT_EQ(showPlacement(), ShowResult::Failed);
    placement().initialize("");
    EXPECT_FALSE(placement().isInitialized()) << "an empty game id initialises nothing";
    placement().initialize("game-7");
    // No frame is stepped after initialize: a placement is ready at once, unlike a unit, which
    // needs a load of about a second.
    EXPECT_TRUE(placement().isReady("rewardedVideo"));

    EXPECT_EQ(showPlacement(), ShowResult::Finished);
    // Options without a callback must work too. This video is played out below so that the stage
    // is free for the next show.
    placement().show("rewardedVideo", {});
    EXPECT_EQ(stage().player()->buttonKind(), engine::VideoButton::Skip);
    EXPECT_FALSE(placement().isReady("rewardedVideo")) << "not while a video shows";
    playVideo(false);

    std::vector<ShowResult> results;
    engine::ShowOptions options;
    options.resultCallback = [&results](ShowResult r) { results.push_back(r); };
    placement().show("rewardedVideo", options);
    // Leaving by the button gives Skipped, where the same video watched to its end gave Finished.
    playVideo(true);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});

    setBoth(*engine::readVideoFill("none"));
    EXPECT_FALSE(placement().isReady("rewardedVideo"));
    EXPECT_EQ(showPlacement(), ShowResult::Failed);

    // With "none" the placement is not ready at all. With "fail:" it says it is ready and the
    // failure comes only at the show, as a Failed result and a log line holding the text after the
    // colon.
    setBoth(*engine::readVideoFill("fail:Decoder broke"));
    EXPECT_TRUE(placement().isReady("rewardedVideo"));
    log.clear();
    EXPECT_EQ(showPlacement(), ShowResult::Failed);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Placement network: \"rewardedVideo\" could not be played: Decoder broke"});
    EXPECT_FALSE(stage().showing());
}

TEST_F(VideoNetworksTest, EventsFromAWorkerThreadReachTheirHandlersOnTheMainThreadAtTheDrain) {
    // The same flow on either thread gives the same handlers in the same frames.
    std::vector<std::vector<std::string>> flows;
    for (const EventThread thread : {EventThread::Main, EventThread::Worker}) {
        SCOPED_TRACE(thread == EventThread::Main ? "main" : "worker");
        // A new game for each thread setting starts the frame count afresh, which makes the frame
        // numbers of the two flows comparable.
        VideoGame game;
        VideoNetworkSettings settings;
        settings.events = thread;
        game.eng.videos().configure({settings, settings});
        EventRecord seen;
        std::vector<std::string> flow;
        engine::RewardedVideo& video = game.eng.videos().unit().rewardedVideo();
        // Each stamp writes twice: the name and thread into seen, and the name with the current
        // frame into flow. The name is captured by value because the handler outlives the call
        // that made it.
        const auto stamp = [&](std::string name) {
            return [&, name](auto&&...) {
                seen.note(name)();
                flow.push_back(name + " in frame " + std::to_string(game.eng.time().frame));
            };
        };
        video.loaded.subscribe(stamp("loaded"));
        video.opening.subscribe(stamp("opening"));
        video.started.subscribe(stamp("started"));
        video.rewarded.subscribe(stamp("rewarded"));
        video.closed.subscribe(stamp("closed"));
        game.eng.videos().placement().initialize("game-7");

        video.loadAd({}, "unit-1");
        game.stepSeconds(1.1);
        video.show();
        // The unit's video must be over before the placement shows its own, as a placement is not
        // ready while a video plays.
        game.stepSeconds(3.2);
        engine::ShowOptions options;
        options.resultCallback = [&](ShowResult) { stamp("placement finished")(); };
        game.eng.videos().placement().show("rewardedVideo", options);
        game.stepSeconds(3.2);

        // Five unit events and one placement result.
        EXPECT_EQ(seen.names.size(), 6u);
        for (std::size_t i = 0; i < seen.names.size(); ++i)
            EXPECT_TRUE(seen.onMainThread[i]) << seen.names[i] << " ran on another thread";
        flows.push_back(flow);
    }
    // Equal flows mean the same names, in the same order and in the same frames.
    EXPECT_EQ(flows[0], flows[1]);
}

}  // namespace
