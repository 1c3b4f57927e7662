/*
 * Imitates a load with a countdown and plays the loaded video on the stage. loadAd only arms the
 * countdown; update runs it down and picks the answer from the settings of that moment, so a
 * configure made in between still counts.
 */
#include "platform/video/HouseUnitNetwork.h"

#include "platform/video/HouseVideoStage.h"

namespace engine {

HouseUnitNetwork::HouseUnitNetwork(MainThreadQueue& queue, HouseVideoStage& stage)
    : m_delivery(queue), m_video(m_delivery, stage) {}

void HouseUnitNetwork::configure(const VideoNetworkSettings& settings) {
    m_video.settings = settings;
    m_delivery.setThread(settings.events);
}

void HouseUnitNetwork::Video::loadAd(const AdRequest&, std::string_view adUnitId) {
    if (m_loading) return;
    m_loading = true;
    m_loadLeft = kLoadSeconds;
    m_unitMissing = adUnitId.empty();
}

void HouseUnitNetwork::Video::update(double realSeconds) {
    if (!m_loading) return;
    m_loadLeft -= realSeconds;
    // The margin absorbs rounding: ten steps of 0.1 taken from 1.0 leave about 1e-16, not 0, and
    // must still answer on the tenth.
    if (m_loadLeft > 1e-9) return;
    m_loading = false;
    // The answer replaces what was loaded before.
    m_loaded = !m_unitMissing && settings.fill == VideoFill::Video;
    if (m_unitMissing) {
        reportFailedToLoad(kNoUnitMessage);
    } else if (settings.fill == VideoFill::None) {
        reportFailedToLoad(kNoFillMessage);
    } else if (settings.fill == VideoFill::Fails) {
        reportFailedToLoad(settings.failMessage);
    } else {
        reportLoaded();
    }
}

void HouseUnitNetwork::Video::show() {
    if (!m_loaded) return;
    HouseVideoStage::Show show;
    show.button = VideoButton::Close;
    show.onStarted = [this] { reportStarted(); };
    show.onEnded = [this](VideoEnd how) {
        if (how == VideoEnd::Finished) reportRewarded({kRewardType, kRewardAmount});
        reportClosed();
    };
    if (!m_stage.show(std::move(show))) return;
    // Spent only after the stage has accepted, so a refused show can be tried again.
    m_loaded = false;
    // The stage keeps onStarted only as its show returns, so opening is handed over before
    // started.
    reportOpening();
}

}  // namespace engine
