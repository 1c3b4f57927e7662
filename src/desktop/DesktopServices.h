#pragma once

#include "platform/services/DesktopAppServices.h"

namespace desktop {

// The desktop's application services; offline makes the game see no
// internet, and the platform may be told to be another (android, to see the
// notices that platform shows).
class DesktopServices : public engine::DesktopAppServices {
public:
    DesktopServices(bool offline, engine::PlatformKind platform) : m_offline(offline), m_platform(platform) {}
    bool internetReachable() const override { return !m_offline && engine::DesktopAppServices::internetReachable(); }
    engine::PlatformKind platformKind() const override { return m_platform; }

private:
    bool m_offline;
    engine::PlatformKind m_platform;
};

}  // namespace desktop
