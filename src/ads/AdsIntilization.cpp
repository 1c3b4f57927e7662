/*
 * Asks the current video unit for a rewarded video, shows it on demand and passes its reward on to
 * the waiting object. start() makes the first request; RequestRewardBasedVideo keeps the video's
 * pointer, and ShowRewardedAds and HasRewardedAvaiable use it only while the unit still has that
 * same video. The video's events come back through static handlers, which log them; the reward
 * handler also sends a message.
 */
#include "ads/AdsIntilization.h"

#include "ads/AdsIds.h"
#include "ads/WatchVideo.h"
#include "effects/LogNumber.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/video/VideoNetworks.h"

namespace game {

void AdsIntilization::declare(engine::ClassDecl<AdsIntilization>& d) {
    d.method("RequestRewardBasedVideo", &AdsIntilization::RequestRewardBasedVideo)
        .method("ShowRewardedAds", &AdsIntilization::ShowRewardedAds);
}

void AdsIntilization::start() {
    RequestRewardBasedVideo();
    _instance = this;
}

void AdsIntilization::RequestRewardBasedVideo() {
    rewardBasedVideo = &engine().videos().unit().rewardedVideo();
    // Once per video object, whatever the order of network swaps (A, B, A again).
    if (s_handlersOn.insert(rewardBasedVideo->serial()).second) {
        // Subscribed before loadAd, so an event raised during the load finds its handler. A second
        // subscription on the same video would send VideoWatches twice for one reward.
        rewardBasedVideo->loaded.subscribe(HandleRewardBasedVideoLoaded);
        rewardBasedVideo->failedToLoad.subscribe(HandleRewardBasedVideoFailedToLoad);
        rewardBasedVideo->opening.subscribe(HandleRewardBasedVideoOpened);
        rewardBasedVideo->started.subscribe(HandleRewardBasedVideoStarted);
        rewardBasedVideo->rewarded.subscribe(HandleRewardBasedVideoRewarded);
        rewardBasedVideo->closed.subscribe(HandleRewardBasedVideoClosed);
        rewardBasedVideo->leftApplication.subscribe(HandleRewardBasedVideoLeftApplication);
    }
    const engine::AdRequest request;
    // Runs on every request, also for a video that already has its handlers.
    rewardBasedVideo->loadAd(request, AdsIds::unitReward);
}

engine::RewardedVideo* AdsIntilization::takenVideo() {
    // The kept pointer is compared, not followed, until it matches the unit's current video. After
    // a network swap from A to B it still points to A, so this gives null until
    // RequestRewardBasedVideo runs again.
    return rewardBasedVideo == &engine().videos().unit().rewardedVideo() ? rewardBasedVideo : nullptr;
}

void AdsIntilization::ShowRewardedAds() {
    if (engine::RewardedVideo* video = takenVideo()) video->show();
}

bool AdsIntilization::HasRewardedAvaiable() {
    engine::RewardedVideo* video = takenVideo();
    return video && video->isLoaded();
}

void AdsIntilization::HandleRewardBasedVideoLoaded() {
    engine::debugLog().write("HandleRewardBasedVideoLoaded event received");
}

void AdsIntilization::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::debugLog().write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsIntilization::HandleRewardBasedVideoOpened() {
    engine::debugLog().write("HandleRewardBasedVideoOpened event received");
}

void AdsIntilization::HandleRewardBasedVideoStarted() {
    engine::debugLog().write("HandleRewardBasedVideoStarted event received");
}

void AdsIntilization::HandleRewardBasedVideoRewarded(const engine::Reward& reward) {
    // With no object waiting, the reward is logged and nothing else.
    if (WatchVideo::callBackObject) WatchVideo::callBackObject->sendMessage("VideoWatches");
    engine::debugLog().write("HandleRewardBasedVideoRewarded event received for " + logNumber(reward.amount) + " " +
                             reward.type);
}

void AdsIntilization::HandleRewardBasedVideoClosed() {
    engine::debugLog().write("HandleRewardBasedVideoClosed event received");
}

void AdsIntilization::HandleRewardBasedVideoLeftApplication() {
    engine::debugLog().write("HandleRewardBasedVideoLeftApplication event received");
}

TB_REGISTER(AdsIntilization)

}  // namespace game
