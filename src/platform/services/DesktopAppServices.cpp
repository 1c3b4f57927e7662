/*
 * Opens links by handing them to an external program and judges connectivity from the local
 * interface list. A link must pass the acceptance check before the launcher gets it, and a failed
 * start is logged and returned as false.
 */
#include "platform/services/DesktopAppServices.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/DebugLog.h"
#include "platform/services/LogText.h"
#include "platform/services/OpenableUrl.h"

namespace engine {

DesktopAppServices::DesktopAppServices(std::string opener, std::string applicationId)
    : BasicAppServices(std::move(applicationId)), m_launcher(std::move(opener)) {}

bool DesktopAppServices::openUrl(std::string_view url) {
    if (!acceptUrlOrLog(url)) return false;
    std::string error;
    if (m_launcher.launch(url, error)) return true;
    debugLog().write("openUrl: cannot start " + logSafe(m_launcher.program()) + " (" + error + ")");
    return false;
}

bool DesktopAppServices::internetReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    // An interface can appear once per address, and an entry may have no address at all. The first
    // IPv4 or IPv6 entry that is up, running and not loopback ends the walk.
    for (const ifaddrs* at = list; at != nullptr && !found; at = at->ifa_next) {
        if (at->ifa_addr == nullptr) continue;
        const int family = at->ifa_addr->sa_family;
        const unsigned flags = at->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

bool DesktopAppServices::waitForOpeners(std::chrono::milliseconds timeout) {
    return m_launcher.waitUntilAllExited(timeout);
}

}  // namespace engine
