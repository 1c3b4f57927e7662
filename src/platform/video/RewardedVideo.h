#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace engine {

class EventDelivery;

// What a video is requested with; an empty one asks for no keywords, no
// targeting and no extras.
struct AdRequest {
    std::vector<std::string> keywords;
};

// What the network says the player earned. The game decides what it pays.
struct Reward {
    std::string type;
    double amount = 0;
};

// The unit network's one rewarded-video object of the application: loaded
// with a request for an ad-unit id, shown once loaded, reporting through its
// seven events. Handlers always run on the main thread, when the engine
// drains its main-thread queue, whichever thread the network reports on.
class RewardedVideo {
public:
    explicit RewardedVideo(EventDelivery& delivery);
    virtual ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    virtual void loadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Does nothing without a loaded video.
    virtual void show() = 0;

    // Tells this object from any other, also one made later at the same address.
    std::uint64_t serial() const { return m_serial; }

    Event<RewardedVideo> loaded;
    Event<RewardedVideo, const std::string&> failedToLoad;
    Event<RewardedVideo> opening;
    Event<RewardedVideo> started;
    Event<RewardedVideo, const Reward&> rewarded;
    Event<RewardedVideo> closed;
    Event<RewardedVideo> leftApplication;

protected:
    // Each hands its event to the main thread.
    void reportLoaded();
    void reportFailedToLoad(std::string message);
    void reportOpening();
    void reportStarted();
    void reportRewarded(Reward reward);
    void reportClosed();
    void reportLeftApplication();

private:
    EventDelivery& m_delivery;
    std::uint64_t m_serial;
};

// The network that serves rewarded videos through the shared object.
class UnitVideoNetwork {
public:
    virtual ~UnitVideoNetwork() = default;
    virtual RewardedVideo& rewardedVideo() = 0;
    virtual void update(double realSeconds) = 0;
};

}  // namespace engine
