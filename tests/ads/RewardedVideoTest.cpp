// 200 coins for a video watched in the hall, through either network, and
// nothing for any video that was not.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdsHall.h"
#include "ads/ConsumeAbleAds.h"
#include "platform/video/HousePlacementNetwork.h"

namespace {

using ads_test::AdsHall;
using engine::VideoFill;
using engine::VideoNetworkSettings;

// Taps the hall's watch button, plays the video that opens and checks the coins and the log lines
// that result. One test double passes calls on to the real placement network and counts them; the
// other is a unit network whose loads and events the test sets off by hand. Events raised by hand
// reach the game's handlers through the engine's main-thread queue, so a test steps the engine
// before it reads the outcome. A swapped-in unit network is asked for a video when a scene is
// loaded afterwards, hence the load after setUnit.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Counts what the game asks of the placement network, and serves it from another one.
class PlacementSpy : public engine::PlacementVideoNetwork {
public:
    // The real network is only referred to, not owned: it has to stay alive after setPlacement has
    // put the spy in its place.
    explicit PlacementSpy(engine::PlacementVideoNetwork& real) : m_real(real) {}
    void initialize(std::string_view gameId) override { m_real.initialize(gameId); }
    bool isInitialized() const override { return m_real.isInitialized(); }
    bool isReady(std::string_view placementId) const override {
        ++asked;
        return m_real.isReady(placementId);
    }
    // Counted before the call goes on, so a show the real network did nothing with would count
    // too.
    void show(std::string_view placementId, engine::ShowOptions options) override {
        ++shown;
        m_real.show(placementId, std::move(options));
    }
    // Mutable because isReady is const and still has to count.
    mutable int asked = 0;
    int shown = 0;

private:
    engine::PlacementVideoNetwork& m_real;
};

// The unit network whose video the test raises the events of, one by one.
class ScriptedVideo : public engine::RewardedVideo {
public:
    using engine::RewardedVideo::RewardedVideo;
    // Only notes the unit asked for. Nothing loads and no event follows: the test sets loadedNow
    // and raises the events itself.
    void loadAd(const engine::AdRequest&, std::string_view unit) override { requests.emplace_back(unit); }
    bool isLoaded() const override { return loadedNow; }
    // Leaves loadedNow as it is and raises no event, so a test can do things between the show and
    // the reward.
    void show() override { ++shows; }
    using engine::RewardedVideo::reportClosed;
    using engine::RewardedVideo::reportFailedToLoad;
    using engine::RewardedVideo::reportLeftApplication;
    using engine::RewardedVideo::reportLoaded;
    using engine::RewardedVideo::reportOpening;
    using engine::RewardedVideo::reportRewarded;
    using engine::RewardedVideo::reportStarted;
    std::vector<std::string> requests;
    bool loadedNow = false;
    int shows = 0;
};

class ScriptedNetwork : public engine::UnitVideoNetwork {
public:
    explicit ScriptedNetwork(engine::MainThreadQueue& queue) : m_delivery(queue), video(m_delivery) {}
    engine::RewardedVideo& rewardedVideo() override { return video; }
    void update(double) override {}

private:
    // Has to stand above video: members are built in the order they are declared and destroyed in
    // reverse, and video is constructed with this delivery. That is why the private part sits
    // between two public ones.
    engine::EventDelivery m_delivery;

public:
    ScriptedVideo video;
};

class RewardedVideoTest : public ::testing::Test {
protected:
    void settle(AdsHall& hall) { hall.seconds(1.1); }  // the start's load answers
};

TEST_F(RewardedVideoTest, AVideoWatchedToItsEndPays200CoinsOnceWhicheverNetworkServedIt) {
    // The same run with events raised on the main thread and on a worker: coins and lines must not
    // depend on the thread an event comes from.
    for (const auto thread : {engine::EventThread::Main, engine::EventThread::Worker}) {
        SCOPED_TRACE(thread == engine::EventThread::Main ? "main thread" : "worker thread");
        AdsHall hall;
        VideoNetworkSettings settings;
        settings.events = thread;
        hall.eng.videos().configure({settings, settings});
        settle(hall);

        hall.tapWatch();  // the unit network's video, loaded at the start
        // The button tells which network serves: Close for the unit network's video, Skip for the
        // placement network's.
        EXPECT_EQ(hall.eng.videos().stage().player()->buttonKind(), engine::VideoButton::Close);
        hall.playVideo();
        EXPECT_EQ(hall.coins(), 200);

        hall.tapWatch();  // none loaded now: the placement network serves
        ASSERT_TRUE(hall.eng.videos().stage().showing());
        EXPECT_EQ(hall.eng.videos().stage().player()->buttonKind(), engine::VideoButton::Skip);
        hall.playVideo();
        EXPECT_EQ(hall.coins(), 400);
        // Time for a late or repeated reward to arrive, and for the load the second tap asked for
        // to answer.
        hall.seconds(2);
        EXPECT_EQ(hall.coins(), 400) << "nothing is paid twice";

        const auto& lines = hall.log.lines();
        EXPECT_EQ(count(lines, "HandleRewardBasedVideoRewarded event received for 200 coins"), 1);
        EXPECT_EQ(count(lines, "Ad Finished. Rewarding player..."), 1);
        // One load from the start and one from the second tap; the first tap found a video ready.
        EXPECT_EQ(count(lines, "HandleRewardBasedVideoLoaded event received"), 2)
            << "the second tap asked the unit network for a video for next time";
    }
}

TEST_F(RewardedVideoTest, TheUnitNetworkGoesFirstAndThePlacementNetworkServesOnlyWhenItHasNone) {
    AdsHall hall;
    // The spy takes its reference to the current placement network here, before setPlacement
    // replaces it.
    auto spy = std::make_unique<PlacementSpy>(hall.eng.videos().placement());
    // Taken before the move, which leaves spy empty; the object itself stays where it is.
    PlacementSpy& placement = *spy;
    hall.eng.videos().setPlacement(std::move(spy));
    settle(hall);

    hall.tapWatch();
    // Neither count ever goes down, so a sum of 0 means both are 0.
    EXPECT_EQ(placement.asked + placement.shown, 0) << "with a unit video loaded the placement network is not asked";
    hall.playVideo();

    // Drops the line of the start's load, so that the single one counted below belongs to the
    // second tap.
    hall.log.clear();
    hall.tapWatch();
    EXPECT_EQ(placement.asked, 1);
    EXPECT_EQ(placement.shown, 1) << "one tap shows the placement's video";
    hall.playVideo();
    hall.seconds(1);
    EXPECT_EQ(count(hall.log.lines(), "HandleRewardBasedVideoLoaded event received"), 1)
        << "and the same tap asked the unit network for a new video";
    EXPECT_TRUE(hall.eng.videos().unit().rewardedVideo().isLoaded());
    EXPECT_EQ(hall.coins(), 400);
}

TEST_F(RewardedVideoTest, VideosThatWereNotWatchedToTheirEndPayNothing) {
    // A fill is written as text: "video" serves one, "none" has none, and "fail:" is followed by
    // the message expected in the log.
    struct Case {
        const char* name;
        const char* unit;       // the unit network's fill
        const char* placement;  // the placement network's fill
        bool leaveEarly;
        const char* line;  // the line that says so
        int times;
    };
    const Case cases[] = {
        {"unit video closed early", "video", "video", true, "HandleRewardBasedVideoClosed event received", 1},
        {"placement video skipped", "none", "video", true, "Ad Skipped", 1},
        {"placement video failed", "none", "fail:Decoder broke", false, "Ad failed", 1},
        {"unit load failed", "fail:Network timed out", "none", false,
         "HandleRewardBasedVideoFailedToLoad event received with message: Network timed out", 2},  // at start and on the tap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHall hall;
        // Set before settle, so that the start's load already answers with this case's fill. The
        // results are dereferenced unchecked: the texts in the table must be ones readVideoFill
        // accepts.
        hall.eng.videos().configure({*engine::readVideoFill(c.unit), *engine::readVideoFill(c.placement)});
        settle(hall);
        hall.tapWatch();
        hall.playVideo(c.leaveEarly);
        // Long enough for the load asked for on the tap to answer. The last case needs it: one
        // failure from the start and one from the tap make its 2 lines.
        hall.seconds(1.2);
        EXPECT_EQ(hall.coins(), 0);
        EXPECT_EQ(count(hall.log.lines(), c.line), c.times);
        // No coins alone would not prove that no reward came, as a reward can arrive and pay
        // nothing (see the next test).
        EXPECT_EQ(count(hall.log.lines(), "HandleRewardBasedVideoRewarded event received for 200 coins"), 0);
    }
}

TEST_F(RewardedVideoTest, ARewardOutsideTheHallOrWithItsReceiverGonePaysNothing) {
    {
        SCOPED_TRACE("the reward comes in another scene");
        AdsHall hall;
        hall.load("Kitchen");
        settle(hall);
        hall.tapWatch();
        hall.playVideo();
        // The reward did arrive and was logged; only the payment is withheld outside the hall.
        EXPECT_EQ(count(hall.log.lines(), "HandleRewardBasedVideoRewarded event received for 200 coins"), 1);
        EXPECT_EQ(hall.coins(), 0);
    }
    {
        SCOPED_TRACE("the object that asked is gone");
        AdsHall hall;
        auto network = std::make_unique<ScriptedNetwork>(hall.eng.mainThread());
        // Stays valid after the move below, since only the ownership passes on, until another
        // network is set.
        ScriptedVideo& video = network->video;
        hall.eng.videos().setUnit(std::move(network));
        hall.load("Selection");
        // Set by hand, as loadAd only notes the request; without it the tap would not show this
        // video.
        video.loadedNow = true;
        hall.tapWatch();
        EXPECT_EQ(video.shows, 1);
        // The popup goes after the video was shown and before its reward. The frame between them
        // puts the reward in a later frame than the destroy.
        hall.eng.scene().destroy(hall.popup());
        hall.eng.step(video_test::kFrame);
        video.reportRewarded({"coins", 200});
        hall.eng.step(video_test::kFrame);
        EXPECT_EQ(count(hall.log.lines(), "HandleRewardBasedVideoRewarded event received for 200 coins"), 1);
        EXPECT_EQ(hall.coins(), 0);
    }
}

TEST_F(RewardedVideoTest, EachEventOfTheUnitNetworkWritesItsLineAndItsOwnRewardChangesNothing) {
    AdsHall hall;
    auto network = std::make_unique<ScriptedNetwork>(hall.eng.mainThread());
    ScriptedVideo& video = network->video;
    hall.eng.videos().setUnit(std::move(network));
    hall.load("Selection");  // a new AdsIntilization asks the new network, and attaches its handlers once
    hall.load("Selection");
    // Two loads of the hall make two requests to the same video. Handlers attached again on the
    // second load would double the lines checked below.
    ASSERT_EQ(video.requests, (std::vector<std::string>{"unit-coins", "unit-coins"}));
    // Needed for the payment at the end: without a receiver the reward would be logged and pay
    // nothing.
    hall.tapWatch();  // sets the popup as the receiver; nothing is loaded
    hall.log.clear();

    video.reportLoaded();
    video.reportFailedToLoad("No fill");
    video.reportOpening();
    video.reportStarted();
    // Neither "coins" nor 200, so the test can tell the network's reward, which only appears in
    // the log, from the 200 coins the game pays.
    video.reportRewarded({"gems", 2.5});
    video.reportClosed();
    video.reportLeftApplication();
    EXPECT_TRUE(hall.log.lines().empty()) << "handlers run when the main thread drains its queue";
    hall.eng.step(video_test::kFrame);
    // The whole log is compared: one step delivers the seven events in the order they were raised,
    // with no line twice and none besides.
    EXPECT_EQ(hall.log.lines(), (std::vector<std::string>{
                                    "HandleRewardBasedVideoLoaded event received",
                                    "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
                                    "HandleRewardBasedVideoOpened event received",
                                    "HandleRewardBasedVideoStarted event received",
                                    "HandleRewardBasedVideoRewarded event received for 2.5 gems",
                                    "HandleRewardBasedVideoClosed event received",
                                    "HandleRewardBasedVideoLeftApplication event received",
                                }));
    EXPECT_EQ(hall.coins(), game::ConsumeAbleAds::kVideoCoins) << "the game pays its own 200, once";
}

TEST_F(RewardedVideoTest, NetworksSwappedAToBAndBackToAPayOneRewardOnce) {
    AdsHall hall;  // the house network's video has its handlers
    settle(hall);
    auto network = std::make_unique<ScriptedNetwork>(hall.eng.mainThread());
    ScriptedVideo& scripted = network->video;
    hall.eng.videos().setUnit(std::move(network));
    hall.load("Selection");
    EXPECT_EQ(scripted.requests.size(), 1u) << "the hall asked the swapped-in network";
    // Destroys the scripted network, so scripted must not be used from here on.
    hall.eng.videos().setUnit(nullptr);  // back to the house network's video; the other one is gone
    hall.load("Selection");
    settle(hall);
    hall.tapWatch();
    hall.playVideo();
    // The house video has now met the hall twice, before and after the swap; handlers attached a
    // second time would write this line twice and could pay 400.
    EXPECT_EQ(count(hall.log.lines(), "HandleRewardBasedVideoRewarded event received for 200 coins"), 1);
    EXPECT_EQ(hall.coins(), game::ConsumeAbleAds::kVideoCoins);
}

TEST_F(RewardedVideoTest, ThePopupsCloseButtonHidesItInTheHallOnly) {
    AdsHall hall;
    hall.popup().sendMessage("CloseAdsPopUp");
    EXPECT_FALSE(hall.popup().activeSelf());
    hall.load("Kitchen");
    // popup() is asked again after the load, as the earlier popup belonged to the scene before.
    // Here the same message must leave it open.
    hall.popup().sendMessage("CloseAdsPopUp");
    EXPECT_TRUE(hall.popup().activeSelf());
}

}  // namespace
