#pragma once

#include <string>

#include "platform/video/EventDelivery.h"
#include "platform/video/RewardedVideo.h"
#include "platform/video/VideoNetworkSettings.h"

namespace engine {

class HouseVideoStage;

// The unit network, served locally: its one rewarded video is the house
// video. A load answers kLoadSeconds later (real time): loaded, or failed
// with "No fill", the settings' message, or kNoUnitMessage for an empty
// ad-unit id; the answer replaces a video loaded before. A load asked for
// while one runs joins it. Shown, the video
// reports opening and started; watched to its end, rewarded and then closed;
// left early with its close button, closed alone. A shown video is gone: the
// next show needs a new load. Nothing ever leaves the application.
class HouseUnitNetwork : public UnitVideoNetwork {
public:
    static constexpr double kLoadSeconds = 1.0;
    static constexpr const char* kNoFillMessage = "No fill";
    static constexpr const char* kNoUnitMessage = "Missing ad unit id";
    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 200;

    HouseUnitNetwork(MainThreadQueue& queue, HouseVideoStage& stage);

    void configure(const VideoNetworkSettings& settings);
    RewardedVideo& rewardedVideo() override { return m_video; }
    void update(double realSeconds) override { m_video.update(realSeconds); }

private:
    class Video : public RewardedVideo {
    public:
        Video(EventDelivery& delivery, HouseVideoStage& stage) : RewardedVideo(delivery), m_stage(stage) {}

        void loadAd(const AdRequest& request, std::string_view adUnitId) override;
        bool isLoaded() const override { return m_loaded; }
        void show() override;
        void update(double realSeconds);

        VideoNetworkSettings settings;

    private:
        HouseVideoStage& m_stage;
        bool m_loaded = false;
        bool m_loading = false;
        double m_loadLeft = 0;
        bool m_unitMissing = false;
    };

    EventDelivery m_delivery;
    Video m_video;
};

}  // namespace engine
