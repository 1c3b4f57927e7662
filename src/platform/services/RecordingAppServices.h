#pragma once

#include <string>
#include <vector>

#include "platform/services/BasicAppServices.h"

namespace engine {

// For tests and the headless backend: opens nothing, remembers what it was asked to open.
class RecordingAppServices : public BasicAppServices {
public:
    explicit RecordingAppServices(std::string applicationId = std::string(kDefaultApplicationId));

    // Same rule as on desktop; only accepted URLs are recorded.
    bool openUrl(std::string_view url) override;
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }

    bool internetReachable() const override { return m_internetReachable; }
    void setInternetReachable(bool reachable) { m_internetReachable = reachable; }
    PlatformKind platformKind() const override { return m_platformKind; }
    void setPlatformKind(PlatformKind kind) { m_platformKind = kind; }

private:
    std::vector<std::string> m_openedUrls;
    bool m_internetReachable = false;
    PlatformKind m_platformKind = PlatformKind::Headless;
};

}  // namespace engine
