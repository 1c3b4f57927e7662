#include "platform/gate/GatedAppServices.h"

#include <string>

#include "platform/gate/LinkGate.h"
#include "platform/services/OpenableUrl.h"

namespace engine {

GatedAppServices::~GatedAppServices() { m_gate.dropPendingLink(); }

bool GatedAppServices::openUrl(std::string_view url, std::function<void()> opened) {
    // A link the services refuse needs no gate, and it never opens.
    if (!isOpenableUrl(url)) return m_inner->openUrl(url);
    return m_gate.ask([this, link = std::string(url), opened = std::move(opened)] {
        if (m_inner->openUrl(link) && opened) opened();
    });
}

}  // namespace engine
