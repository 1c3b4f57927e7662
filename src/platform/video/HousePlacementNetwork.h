#pragma once

#include <string>

#include "platform/video/EventDelivery.h"
#include "platform/video/PlacementVideoNetwork.h"
#include "platform/video/VideoNetworkSettings.h"

namespace engine {

class HouseVideoStage;

// The placement network, served locally: every placement plays the house
// video, with a skip button. Once initialised with a game id (not empty) a
// placement is ready whenever the settings give a video (or a video that
// fails) and no video shows. Watched to its end it reports finished, skipped
// early skipped; a placement that is not ready, or set to fail, reports
// failed, the latter with its message in the log.
class HousePlacementNetwork : public PlacementVideoNetwork {
public:
    HousePlacementNetwork(MainThreadQueue& queue, HouseVideoStage& stage);

    void configure(const VideoNetworkSettings& settings);
    void initialize(std::string_view gameId) override;
    bool isInitialized() const override { return !m_gameId.empty(); }
    bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId, ShowOptions options) override;

private:
    void report(const ShowOptions& options, ShowResult result);

    VideoNetworkSettings m_settings;
    HouseVideoStage& m_stage;
    std::string m_gameId;
    EventDelivery m_delivery;
};

}  // namespace engine
