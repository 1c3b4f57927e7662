#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/scene/Behaviour.h"
#include "platform/video/RewardedVideo.h"

namespace game {

// The unit network's side of the rewarded video: it asks for a video when it
// starts, shows and checks the loaded one, and listens to the network's seven
// events. Each event writes its debug line; a reward also calls VideoWatches
// by name on WatchVideo's callBackObject. What the network says it rewards
// does not change what the game pays.
class AdsIntilization final : public engine::BehaviourOf<AdsIntilization> {
public:
    TB_TYPE(AdsIntilization)
    static void declare(engine::ClassDecl<AdsIntilization>& d);

    // The network's one shared video, taken at each request.
    static inline engine::RewardedVideo* rewardBasedVideo = nullptr;
    static inline engine::Ref<AdsIntilization> _instance;

    void start() override;

    void RequestRewardBasedVideo();
    void ShowRewardedAds();
    bool HasRewardedAvaiable();

    // The handlers reach nothing of the behaviour that attached them, so they
    // stay sound after it has gone with its scene.
    static void HandleRewardBasedVideoLoaded();
    static void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    static void HandleRewardBasedVideoOpened();
    static void HandleRewardBasedVideoStarted();
    static void HandleRewardBasedVideoRewarded(const engine::Reward& reward);
    static void HandleRewardBasedVideoClosed();
    static void HandleRewardBasedVideoLeftApplication();

private:
    // rewardBasedVideo while it is this engine's; it outlives the engine that made it.
    engine::RewardedVideo* takenVideo();

    // Every video object the handlers were attached to; serials are never reused.
    static inline std::unordered_set<std::uint64_t> s_handlersOn;
};

}  // namespace game
