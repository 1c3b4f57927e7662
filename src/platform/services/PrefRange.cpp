/*
 * Reads a preference and clamps it for the caller, writing nothing back to the store.
 */
#include "platform/services/PrefRange.h"

#include <algorithm>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/services/LogText.h"

namespace engine {

int readPrefWithin(const PrefStore& prefs, std::string_view key, int defaultValue, int lowest, int highest,
                   bool* reported) {
    const int stored = prefs.getInt(key, defaultValue);
    // lowest must not exceed highest, as std::clamp requires. The default is clamped too: 150
    // within 0 to 100 becomes 100.
    const int value = std::clamp(stored, lowest, highest);
    // With a null reported, each out-of-range read logs.
    if (value != stored && !(reported && *reported)) {
        debugLog().write("prefs: " + logSafe(key) + "=" + std::to_string(stored) + " is not one of " +
                         std::to_string(lowest) + " to " + std::to_string(highest) + "; using " +
                         std::to_string(value));
        if (reported) *reported = true;
    }
    return value;
}

}  // namespace engine
