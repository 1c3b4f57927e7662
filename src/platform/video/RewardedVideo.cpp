/*
 * Wraps each event in a task for the delivery, so a subclass can report without running handlers
 * itself. The tasks hold a plain pointer to this object, which must still exist when they run.
 */
#include "platform/video/RewardedVideo.h"

#include <atomic>

#include "platform/video/EventDelivery.h"

namespace engine {

namespace {
// Atomic, so objects made on different threads never share a number; the first gets 1.
std::atomic<std::uint64_t> g_lastSerial{0};
}  // namespace

RewardedVideo::RewardedVideo(EventDelivery& delivery) : m_delivery(delivery), m_serial(++g_lastSerial) {}

RewardedVideo::~RewardedVideo() = default;

void RewardedVideo::reportLoaded() {
    m_delivery.deliver([this] { loaded.raise(); });
}

void RewardedVideo::reportFailedToLoad(std::string message) {
    // The task owns the message, since handlers receive only a reference to it.
    m_delivery.deliver([this, message = std::move(message)] { failedToLoad.raise(message); });
}

void RewardedVideo::reportOpening() {
    m_delivery.deliver([this] { opening.raise(); });
}

void RewardedVideo::reportStarted() {
    m_delivery.deliver([this] { started.raise(); });
}

void RewardedVideo::reportRewarded(Reward reward) {
    m_delivery.deliver([this, reward = std::move(reward)] { rewarded.raise(reward); });
}

void RewardedVideo::reportClosed() {
    m_delivery.deliver([this] { closed.raise(); });
}

void RewardedVideo::reportLeftApplication() {
    m_delivery.deliver([this] { leftApplication.raise(); });
}

}  // namespace engine
