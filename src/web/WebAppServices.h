#pragma once

#include "platform/services/BasicAppServices.h"

namespace web {

// The browser's application services: links open in a new tab (http and
// https only), the network is what the browser says it is, full screen is
// the page's, and quitting ends the game loop (a page cannot close itself).
class WebAppServices : public engine::BasicAppServices {
public:
    bool openUrl(std::string_view url) override;
    bool internetReachable() const override;
    engine::PlatformKind platformKind() const override { return engine::PlatformKind::Browser; }
    bool fullScreen() const override;
    // Browsers allow it only right after a touch or a key: at other times it
    // stays as it is.
    void setFullScreen(bool on) override;
};

}  // namespace web
