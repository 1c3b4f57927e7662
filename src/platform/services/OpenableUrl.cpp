/*
 * Decides by text alone whether a link may be opened: characters first, then scheme, then host.
 * acceptUrlOrLog adds the log line for a refusal.
 */
#include "platform/services/OpenableUrl.h"

#include <algorithm>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/services/LogText.h"

namespace engine {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Bytes from 0x80 up fail either way: negative where char is signed, too large where it is not.
bool isPrintableAscii(char ch) { return ch > 0x20 && ch < 0x7f; }

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (!std::all_of(url.begin(), url.end(), isPrintableAscii)) return false;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https")) return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    // A rest of "/x" gives 0, meaning no host. An empty rest gives npos, just like a host with
    // nothing after it, so it needs its own test.
    return hostEnd != 0 && !rest.empty();
}

bool acceptUrlOrLog(std::string_view url) {
    if (isOpenableUrl(url)) return true;
    debugLog().write("openUrl: refused \"" + logSafe(url) + "\" (only http:// and https:// links are opened)");
    return false;
}

}  // namespace engine
