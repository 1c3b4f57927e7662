#pragma once

#include "platform/text/Translate.h"

#include "platform/scene/Behaviour.h"

namespace game {

// The buttons of the hall's watch-a-video-for-coins popup. Its object is the
// one the reward comes back to: VideoWatches pays 200 coins in the hall and
// nothing anywhere else. The popup stays open until the player closes it.
class ConsumeAbleAds final : public engine::BehaviourOf<ConsumeAbleAds> {
public:
    TB_TYPE(ConsumeAbleAds)
    static void declare(engine::ClassDecl<ConsumeAbleAds>& d);

    static constexpr int kVideoCoins = 200;
    static constexpr const char* kNoNetworkNotice = engine::trLater("No, Network Available");

    void WatchRewardedVideo();
    void VideoWatches();
    void CloseAdsPopUp();
};

}  // namespace game
