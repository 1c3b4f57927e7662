// The three notices: toasts on the Android platform, nothing at all elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "AdsHall.h"
#include "ads/ConsumeAbleAds.h"
#include "platform/notice/ToastBoard.h"

namespace {

using ads_test::AdsHall;

// Asks for notices in a hall set to a platform and to online or offline, then reads the toast
// board and the log. On Android a request posts a step to the UI thread, and the toast it makes is
// on the board with its start and end times. Tests that call ToastMessage directly therefore step
// the engine or load a scene before they look. The board also keeps toasts whose time is over, so
// its list is a history and showingAt tells what is visible.
std::vector<std::string> texts(const engine::ToastBoard& board) {
    std::vector<std::string> out;
    for (const auto& toast : board.all()) out.push_back(toast.text);
    return out;
}

TEST(ToastNoticeTest, OnAndroidEachWayToNoVideoShowsItsNotice) {
    struct Case {
        const char* name;
        bool online;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they get
        // the hall as their argument.
        void (*ask)(AdsHall&);
        const char* notice;
    };
    const Case cases[] = {
        {"no internet at the watch button", false, [](AdsHall& h) { h.tapWatch(); }, "No, Network Available"},
        {"no internet when the video is asked for", false,
         [](AdsHall& h) {
             // Sent straight to the Ads object, past the watch button, whose own network check
             // would answer first with the other text.
             h.eng.scene().find("Ads")->sendMessage("CallRewardedAd");
             h.eng.step(video_test::kFrame);
         },
         "Sorry,No Internet Connection"},
        {"no video anywhere", true,
         [](AdsHall& h) {
             h.eng.videos().configure({*engine::readVideoFill("none"), *engine::readVideoFill("none")});
             // Lets loads answer with the new empty fills before the tap, so that neither network
             // has a video to offer.
             h.seconds(1.2);
             h.tapWatch();
         },
         "Sorry,No Video Available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHall hall(engine::PlatformKind::Android, c.online);
        // Drops what the start wrote, so the one "Running on UI thread" counted below comes from
        // this request.
        hall.log.clear();
        c.ask(hall);
        hall.eng.step(video_test::kFrame);
        ASSERT_EQ(texts(hall.toasts()), std::vector<std::string>{c.notice});
        const auto& toast = hall.toasts().all().front();
        EXPECT_DOUBLE_EQ(toast.until - toast.from, engine::Toast::kShortSeconds);
        EXPECT_EQ(hall.toasts().showingAt(toast.from + 1)->text, c.notice);
        // The end time is no longer part of the showing: a toast from 0 to 2 shows at 1 and is
        // gone at exactly 2.
        EXPECT_EQ(hall.toasts().showingAt(toast.until), nullptr);
        EXPECT_EQ(std::count(hall.log.lines().begin(), hall.log.lines().end(), "Running on UI thread"), 1);
        EXPECT_FALSE(hall.eng.videos().stage().showing());
    }
}

TEST(ToastNoticeTest, AtMostOneNoticeWaitsAndTheTextThatShowsIsNotQueuedAgain) {
    AdsHall hall(engine::PlatformKind::Android);
    game::ToastMessage& toasts = *game::ToastMessage::Instance;
    // The first text shows and its repeat is dropped. "No, Network Available" then waits,
    // "Sorry,No Internet Connection" takes its place, and the repeat of that changes nothing: five
    // requests, two toasts.
    toasts.showToastOnUiThread("Sorry,No Video Available");
    toasts.showToastOnUiThread("Sorry,No Video Available");
    toasts.ShowToastMessage("No, Network Available");
    toasts.showToastOnUiThread("Sorry,No Internet Connection");
    toasts.showToastOnUiThread("Sorry,No Internet Connection");
    EXPECT_EQ(toasts.toastString, "Sorry,No Internet Connection") << "the field keeps the latest request only";
    hall.eng.step(video_test::kFrame);
    EXPECT_EQ(std::count(hall.log.lines().begin(), hall.log.lines().end(), "Running on UI thread"), 5)
        << "each request still posts its own step";
    // The first text must still lead the list although the field already holds the last one.
    ASSERT_EQ(texts(hall.toasts()), (std::vector<std::string>{"Sorry,No Video Available", "Sorry,No Internet Connection"}))
        << "the same text once; the latest of the others waits in place of the one before it";
    const auto& all = hall.toasts().all();
    EXPECT_DOUBLE_EQ(all[1].from, all[0].until) << "it waits its turn";
    // Once a text has gone it shows again when asked for.
    hall.seconds(2 * engine::Toast::kShortSeconds + 0.1);
    toasts.showToastOnUiThread("Sorry,No Video Available");
    hall.eng.step(video_test::kFrame);
    // The two toasts that are over still count; the new one is the third.
    EXPECT_EQ(texts(hall.toasts()).size(), 3u);
    EXPECT_EQ(hall.toasts().showingAt(hall.eng.time().realTime)->text, "Sorry,No Video Available");
}

TEST(ToastNoticeTest, ThirtyTapsOfflineShowTheNoticeOnceAndASceneChangeDropsWhatWaits) {
    AdsHall hall(engine::PlatformKind::Android, false);
    // A tap made while the notice shows adds nothing, so no row of notices is left to play out
    // after it.
    for (int tap = 0; tap < 30; ++tap) hall.tapWatch();
    EXPECT_EQ(texts(hall.toasts()), std::vector<std::string>{"No, Network Available"});
    hall.seconds(engine::Toast::kShortSeconds + 0.1);
    EXPECT_EQ(hall.toasts().showingAt(hall.eng.time().realTime), nullptr) << "gone after its two seconds";

    game::ToastMessage::Instance->showToastOnUiThread("Sorry,No Video Available");
    game::ToastMessage::Instance->showToastOnUiThread("No, Network Available");
    // Brings the first notice on screen and leaves the second waiting, the state the scene change
    // has to find.
    hall.eng.step(video_test::kFrame);
    hall.load("Kitchen");
    // The "No, Network Available" listed here is the one from the taps, already over. The one
    // asked for just now was waiting and was dropped by the load.
    EXPECT_EQ(texts(hall.toasts()), (std::vector<std::string>{"No, Network Available", "Sorry,No Video Available"}))
        << "the one that shows stays its time; the one that waited was about the hall";
    EXPECT_NE(hall.toasts().showingAt(hall.eng.time().realTime), nullptr);
}

TEST(ToastNoticeTest, ThePostedStepRunsOnTheUiThreadAndOutlivesTheSceneThatAskedForIt) {
    AdsHall hall(engine::PlatformKind::Android);
    std::thread::id ranOn;
    engine::Activity& activity = hall.eng.bridge().currentActivity();
    // A step posted directly to the same activity, to learn which thread posted steps run on. It
    // writes to a local of this test, so it has to run before the test ends.
    activity.runOnUiThread([&ranOn] { ranOn = std::this_thread::get_id(); });
    game::ToastMessage::Instance->showToastOnUiThread("Sorry,No Video Available");
    hall.load("Kitchen");  // the ToastMessage that asked is gone
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // The toast shows although its ToastMessage went with the old scene, so the posted step must
    // not rely on that object.
    EXPECT_EQ(texts(hall.toasts()), std::vector<std::string>{"Sorry,No Video Available"});
}

TEST(ToastNoticeTest, ElsewhereNoNoticeShowsAndNoLineIsWritten) {
    for (const auto platform : {engine::PlatformKind::Desktop, engine::PlatformKind::Headless,
                                engine::PlatformKind::Browser}) {
        // Offline, so that the tap and the direct message would both give a notice on Android.
        AdsHall hall(platform, false);
        hall.log.clear();
        hall.tapWatch();
        hall.eng.scene().find("Ads")->sendMessage("CallRewardedAd");
        game::ToastMessage::Instance->ShowToastMessage("No, Network Available");
        // Gives a step posted by mistake time to run and show itself.
        engine::testkit::stepFrames(hall.eng, 3);
        EXPECT_TRUE(hall.toasts().all().empty());
        // The whole log must be empty, which also rules out the "Running on UI thread" line.
        EXPECT_EQ(hall.log.lines(), std::vector<std::string>{});
    }
}

}  // namespace
