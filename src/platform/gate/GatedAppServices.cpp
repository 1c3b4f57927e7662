/*
 * Holds back openable links until the gate lets them through.
 */
#include "platform/gate/GatedAppServices.h"

#include <string>

#include "platform/gate/LinkGate.h"
#include "platform/services/OpenableUrl.h"

namespace engine {

GatedAppServices::~GatedAppServices() { m_gate.dropPendingLink(); }

bool GatedAppServices::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) return m_inner->openUrl(url);
    // The callback keeps its own copy, since the viewed text may be gone when it runs.
    return m_gate.ask([this, link = std::string(url)] { m_inner->openUrl(link); });
}

}  // namespace engine
