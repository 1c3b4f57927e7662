/*
 * Passes the popup's buttons on to other behaviours through their static instances, so those must
 * have started first. A watch request leaves this object as the receiver and goes to WatchVideo;
 * the reward returns later as a VideoWatches message sent by name.
 */
#include "ads/ConsumeAbleAds.h"

#include "ads/ToastMessage.h"
#include "ads/WatchVideo.h"
#include "coins/ScoreHandling.h"
#include "frame/CompletionBanner.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/services/AppServices.h"

namespace game {

void ConsumeAbleAds::declare(engine::ClassDecl<ConsumeAbleAds>& d) {
    d.method("WatchRewardedVideo", &ConsumeAbleAds::WatchRewardedVideo)
        .method("VideoWatches", &ConsumeAbleAds::VideoWatches)
        .method("CloseAdsPopUp", &ConsumeAbleAds::CloseAdsPopUp);
}

void ConsumeAbleAds::WatchRewardedVideo() {
    if (!engine().app().internetReachable()) {
        ToastMessage::Instance->ShowToastMessage(kNoNetworkNotice);
        return;
    }
    // Set before the call, because the reward goes to whichever object is stored here when it
    // arrives.
    WatchVideo::callBackObject = objectRef();
    WatchVideo::instance->CallRewardedAd();
}

void ConsumeAbleAds::VideoWatches() {
    if (engine().sceneName() == banner::kHallScene) ScoreHandling::instance->AddScoreForWatchVedio(kVideoCoins);
}

void ConsumeAbleAds::CloseAdsPopUp() {
    if (engine().sceneName() == banner::kHallScene) LevelSelection::instance->WatchAdsPopClose();
}

TB_REGISTER(ConsumeAbleAds)

}  // namespace game
