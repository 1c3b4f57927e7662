#pragma once

#include <memory>

#include "platform/video/HousePlacementNetwork.h"
#include "platform/video/HouseUnitNetwork.h"
#include "platform/video/HouseVideoStage.h"
#include "platform/video/VideoNetworkSettings.h"

namespace engine {

class Engine;
class MainThreadQueue;

// The two video networks the game can ask for a rewarded video, and the
// stage that plays their videos. Both are served locally with the house
// video; nothing is downloaded and nothing is sent anywhere. A test or a tool
// may put a network of its own in place of either.
class VideoNetworks {
public:
    struct Settings {
        VideoNetworkSettings unit, placement;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    VideoNetworks(Engine& engine, MainThreadQueue& queue);

    // Applies to the local networks (also after either was replaced).
    void configure(const Settings& settings);

    UnitVideoNetwork& unit() { return m_unit ? *m_unit : m_houseUnit; }
    PlacementVideoNetwork& placement() { return m_placement ? *m_placement : m_housePlacement; }
    void setUnit(std::unique_ptr<UnitVideoNetwork> network) { m_unit = std::move(network); }
    void setPlacement(std::unique_ptr<PlacementVideoNetwork> network) { m_placement = std::move(network); }
    HouseVideoStage& stage() { return m_stage; }

    // Once a frame with real seconds: loads that are due answer.
    void update(double realSeconds) { unit().update(realSeconds); }

private:
    HouseVideoStage m_stage;
    HouseUnitNetwork m_houseUnit;
    HousePlacementNetwork m_housePlacement;
    std::unique_ptr<UnitVideoNetwork> m_unit;
    std::unique_ptr<PlacementVideoNetwork> m_placement;
};

}  // namespace engine
