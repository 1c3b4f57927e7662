#pragma once

#include <atomic>

#include "platform/services/AppServices.h"

namespace engine {

// The state every backend keeps the same way; backends add links, network and platform.
class BasicAppServices : public AppServices {
public:
    explicit BasicAppServices(std::string applicationId = std::string(kDefaultApplicationId));

    void quit() override;
    bool quitRequested() const override;
    std::string applicationId() const override;
    // The window layer reads this and follows it.
    bool fullScreen() const override;
    void setFullScreen(bool on) override;
    Orientation orientation() const override;
    // Called by the window layer when the window's shape changes.
    void setOrientation(Orientation orientation) override;

private:
    std::string m_applicationId;
    std::atomic<bool> m_quitRequested{false};  // quit may come from a signal-watching thread
    bool m_fullScreen = false;
    Orientation m_orientation = Orientation::Landscape;
};

}  // namespace engine
