/*
 * Answers a show request with a result handed to the event delivery rather than called directly.
 * Failures are decided here, before or just as the stage is asked; the other results come from the
 * callback the stage runs when the video ends. The stage is held by reference, so a video it plays
 * for another user also makes placements not ready.
 */
#include "platform/video/HousePlacementNetwork.h"

#include "platform/core/DebugLog.h"
#include "platform/video/HouseVideoStage.h"

namespace engine {

HousePlacementNetwork::HousePlacementNetwork(MainThreadQueue& queue, HouseVideoStage& stage)
    : m_stage(stage), m_delivery(queue) {}

void HousePlacementNetwork::configure(const VideoNetworkSettings& settings) {
    m_settings = settings;
    m_delivery.setThread(settings.events);
}

void HousePlacementNetwork::initialize(std::string_view gameId) { m_gameId = std::string(gameId); }

bool HousePlacementNetwork::isReady(std::string_view) const {
    return isInitialized() && m_settings.fill != VideoFill::None && !m_stage.showing();
}

void HousePlacementNetwork::show(std::string_view placementId, ShowOptions options) {
    if (!isReady(placementId)) {
        report(options, ShowResult::Failed);
        return;
    }
    if (m_settings.fill == VideoFill::Fails) {
        debugLog().write("Placement network: \"" + std::string(placementId) +
                         "\" could not be played: " + m_settings.failMessage);
        report(options, ShowResult::Failed);
        return;
    }
    HouseVideoStage::Show show;
    show.button = VideoButton::Skip;
    // The options are copied because the video ends after this call has returned; the network
    // itself must outlive the video.
    show.onEnded = [this, options](VideoEnd how) {
        report(options, how == VideoEnd::Finished ? ShowResult::Finished : ShowResult::Skipped);
    };
    // A refusing stage runs no callback, so the failure has to be reported here.
    if (!m_stage.show(std::move(show))) report(options, ShowResult::Failed);
}

void HousePlacementNetwork::report(const ShowOptions& options, ShowResult result) {
    if (!options.resultCallback) return;
    // The task owns copies and needs neither the options nor this object when it runs.
    m_delivery.deliver([callback = options.resultCallback, result] { callback(result); });
}

}  // namespace engine
