#pragma once

#include "platform/text/Translate.h"

#include "platform/scene/Behaviour.h"
#include "platform/video/PlacementVideoNetwork.h"

namespace game {

// Picks the network for a rewarded video: the unit network when it has one
// loaded, else the placement network (after asking the unit network for a
// video for next time). Without internet or without any video, the Android
// platform shows a notice; elsewhere the player sees nothing.
class WatchVideo final : public engine::BehaviourOf<WatchVideo> {
public:
    TB_TYPE(WatchVideo)
    static void declare(engine::ClassDecl<WatchVideo>& d);

    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr const char* kNoInternetNotice = engine::trLater("Sorry,No Internet Connection");
    static constexpr const char* kNoVideoNotice = engine::trLater("Sorry,No Video Available");

    // Gets VideoWatches by name when a video was watched to its reward; set
    // by the requester before each request.
    static inline engine::ObjectRef callBackObject;
    static inline engine::Ref<WatchVideo> instance;

    void start() override;

    void CallRewardedAd();
    void AdCallbackhanler(engine::ShowResult result);

private:
    bool onAndroid();
};

}  // namespace game
