#pragma once

#include <chrono>
#include <string>

#include "platform/services/BasicAppServices.h"
#include "platform/services/ProgramLauncher.h"

namespace engine {

class DesktopAppServices : public BasicAppServices {
public:
    // opener gets the URL as its only argument; tests point it at a recorder.
    explicit DesktopAppServices(std::string opener = "xdg-open",
                                std::string applicationId = std::string(kDefaultApplicationId));

    // True once the opener started; whether a browser then shows the page is up to it.
    bool openUrl(std::string_view url) override;
    // A network interface other than loopback is up with an address. Sends
    // nothing, so it cannot tell a captive portal from the internet.
    bool internetReachable() const override;
    PlatformKind platformKind() const override { return PlatformKind::Desktop; }

    // For shutdown and tests: true once every started opener has exited.
    bool waitForOpeners(std::chrono::milliseconds timeout);

private:
    ProgramLauncher m_launcher;
};

}  // namespace engine
