/*
 * Runs a request for a rewarded video as a chain of early returns: connection, unit network,
 * placement network, then a notice. Only a placement video reports to AdCallbackhanler; a unit
 * video is left to AdsIntilization, which must have started before the first request.
 */
#include "ads/WatchVideo.h"

#include "ads/AdsIntilization.h"
#include "ads/ToastMessage.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/services/AppServices.h"
#include "platform/video/VideoNetworks.h"

namespace game {

void WatchVideo::declare(engine::ClassDecl<WatchVideo>& d) { d.method("CallRewardedAd", &WatchVideo::CallRewardedAd); }

void WatchVideo::start() { instance = this; }

bool WatchVideo::onAndroid() { return engine().app().platformKind() == engine::PlatformKind::Android; }

void WatchVideo::CallRewardedAd() {
    if (!engine().app().internetReachable()) {
        if (onAndroid()) ToastMessage::Instance->showToastOnUiThread(kNoInternetNotice);
        return;
    }
    if (AdsIntilization::_instance->HasRewardedAvaiable()) {
        AdsIntilization::_instance->ShowRewardedAds();
        return;
    }
    // The outcome is not looked at here: this press goes straight on to the placement network, and
    // a later press can find the unit video loaded.
    AdsIntilization::_instance->RequestRewardBasedVideo();
    engine::PlacementVideoNetwork& placement = engine().videos().placement();
    if (placement.isReady(kPlacement)) {
        // The result may come after this behaviour has gone with its scene.
        const engine::Ref<WatchVideo> self(this);
        engine::ShowOptions options;
        options.resultCallback = [self](engine::ShowResult result) {
            // If the behaviour is gone, the result is dropped and no message is sent.
            if (WatchVideo* watch = self.get()) watch->AdCallbackhanler(result);
        };
        placement.show(kPlacement, options);
        return;
    }
    if (onAndroid()) ToastMessage::Instance->showToastOnUiThread(kNoVideoNotice);
}

// A finished video is the one result that sends the reward message; skipped and failed ones leave
// just a log line. The receiver is read now, not when the video was started.
void WatchVideo::AdCallbackhanler(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished:
            engine::debugLog().write("Ad Finished. Rewarding player...");
            if (callBackObject) callBackObject->sendMessage("VideoWatches");
            break;
        case engine::ShowResult::Skipped:
            engine::debugLog().write("Ad Skipped");
            break;
        case engine::ShowResult::Failed:
            engine::debugLog().write("Ad failed");
            break;
    }
}

TB_REGISTER(WatchVideo)

}  // namespace game
