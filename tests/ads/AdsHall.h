/*
 * Gives the ads tests a running engine over scenes held in memory. The constructor registers the
 * scenes, hands the engine its recording app services and loads the hall; a test then taps, plays
 * a video and reads the purse or the toasts. Taps and videos both finish by stepping the engine,
 * because their results arrive on later frames. The identifiers are static strings shared by the
 * whole process, so the destructor empties them for the next test.
 */
#pragma once

// A small hall for the rewarded video: the identifiers, the three ads
// behaviours, a coin purse, the hall controller with its popup, and the short
// house video of the engine tests; a second scene carries the same popup
// under another name.
#include <memory>
#include <string>

#include "ads/AdsIds.h"
#include "ads/AdsIntilization.h"
#include "ads/ToastMessage.h"
#include "ads/WatchVideo.h"
#include "coins/ScoreHandling.h"
#include "frame/GameManager.h"
#include "frame/PrefKeys.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/notice/PlatformBridge.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "platform/services/RecordingAppServices.h"
#include "platform/video/VideoFixture.h"
#include "platform/video/VideoNetworks.h"
#include "support/LogCapture.h"
#include "support/TextScenes.h"

namespace ads_test {

// Without the purse the Coins object drops out together with its trailing comma, which sits inside
// the optional piece, so the object list stays valid JSON either way.
inline std::string hallText(bool withPurse = true) {
    return std::string(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Ids", "components": [{"type": "AdsIds", "unitRewarded": "unit-coins",
            "placementGameId": "game-7", "moreGames": "https://bistro.example/games",
            "privacypolicy": "https://bistro.example/privacy", "storeHost": "store.example"}]},
        {"name": "Ads", "components": [{"type": "AdsIntilization"}, {"type": "WatchVideo"}, {"type": "ToastMessage"}]},
        {"name": "Hall", "components": [{"type": "LevelSelection", "WatchAdsPop": "Popup"}]},)") +
           (withPurse ? R"({"name": "Coins", "components": [{"type": "TextLabel"}, {"type": "ScoreHandling"}]},)" : "") +
           R"({"name": "Popup", "active": false, "components": [{"type": "ConsumeAbleAds"}]}
    ]})";
}

struct AdsHall {
    explicit AdsHall(engine::PlatformKind platform = engine::PlatformKind::Headless, bool online = true) {
        // The game manager is a singleton and keeps its count from one test to the next, so every
        // hall starts it from zero.
        game::GameManager::Instance().ActiveChars = 0;
        scenes.add("Selection", hallText());
        scenes.add("Kitchen", hallText(false));
        scenes.add(engine::HouseVideoStage::kSceneName, video_test::kShortVideo);
        eng.setSceneSource(&scenes);
        auto app = std::make_unique<engine::RecordingAppServices>();
        app->setPlatformKind(platform);
        app->setInternetReachable(online);
        // The plain pointer is taken before ownership moves to the engine; after the move the
        // unique_ptr is empty.
        services = app.get();
        eng.setApp(std::move(app));
        // Loading comes last, since the scene's components read the platform, the connection and
        // the scene source set above.
        load("Selection");
    }
    ~AdsHall() {
        for (std::string* value : {&game::AdsIds::unitReward, &game::AdsIds::more_games, &game::AdsIds::rates_us,
                                   &game::AdsIds::privacy_policy})
            value->clear();
    }

    // Also used to change scenes in mid-test. The popup is written as inactive in the scene text,
    // so it is switched on after each load.
    void load(const char* scene) {
        eng.loadScene(scene);
        eng.step(video_test::kFrame);
        eng.step(video_test::kFrame);
        popup().setActive(true);
    }
    engine::Object& popup() { return *eng.scene().findAny("Popup"); }
    // The popup's watch button, as its tap button calls it.
    void tapWatch() {
        popup().sendMessage("WatchRewardedVideo");
        eng.step(video_test::kFrame);
    }
    void seconds(double s) { engine::testkit::stepSeconds(eng, s); }
    // A shown video runs to its end (or is left early), and its events land.
    void playVideo(bool leaveEarly = false) {
        // With no video showing the player is null, and the call just lets 0.1 seconds pass.
        engine::HouseVideoPlayer* player = eng.videos().stage().player();
        if (player && leaveEarly) {
            seconds(1.2);
            eng.videos().stage().player()->leave();
        } else if (player) {
            player->playToEnd();
        }
        seconds(0.1);
    }
    // Reads the stored preference rather than the purse object, so it also works in Kitchen, which
    // has no purse; an unset total counts as 0.
    int coins() { return eng.prefs().getInt(game::prefkeys::TotalScore, 0); }
    const engine::ToastBoard& toasts() { return eng.bridge().toasts(); }

    engine::testkit::LogCapture log;
    // Declared before the engine, which keeps a pointer to it, so that it is destroyed after the
    // engine.
    engine::testkit::TextScenes scenes;
    engine::Engine eng;
    engine::RecordingAppServices* services = nullptr;
};

}  // namespace ads_test
