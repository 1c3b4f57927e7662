/*
 * Forwards the game's requests to the page and turns its integer answers into bools.
 */
#include "web/WebAppServices.h"

#include <string>

#include "platform/services/OpenableUrl.h"
#include "web/PageBridge.h"

namespace web {

bool WebAppServices::openUrl(std::string_view url) {
    // A refused address ends here, before the page is asked to open anything.
    if (!engine::acceptUrlOrLog(url)) return false;
    return tb_open_url(std::string(url).c_str()) != 0;
}

bool WebAppServices::internetReachable() const { return tb_online() != 0; }

bool WebAppServices::fullScreen() const { return tb_full_screen() != 0; }

void WebAppServices::setFullScreen(bool on) {
    BasicAppServices::setFullScreen(on);
    tb_set_full_screen(on ? 1 : 0);
}

}  // namespace web
