#pragma once

#include "platform/services/DesktopAppServices.h"

namespace desktop {

// The desktop's application services; offline makes the game see no internet.
class DesktopServices : public engine::DesktopAppServices {
public:
    explicit DesktopServices(bool offline) : m_offline(offline) {}
    bool internetReachable() const override { return !m_offline && engine::DesktopAppServices::internetReachable(); }

private:
    bool m_offline;
};

}  // namespace desktop
