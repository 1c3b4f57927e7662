/*
 * Writes the log lines for missing content, each opened with the innermost open scope's owner and
 * method. An empty method drops the dot, giving "Owner: "; with no owner the line starts at
 * "missing".
 */
#include "platform/scene/ContentContext.h"

#include <string>

#include "platform/core/DebugLog.h"
#include "platform/scene/Ref.h"

namespace engine {

std::string ContentContext::prefix() {
    if (owner().empty()) return {};
    std::string text(owner());
    if (!method().empty()) {
        text += '.';
        text += method();
    }
    text += ": ";
    return text;
}

void reportMissing(std::string_view what) {
    debugLog().write(ContentContext::prefix() + "missing " + std::string(what));
}

void reportMissingElement(std::string_view arrayLabel, long index, long size) {
    debugLog().write(ContentContext::prefix() + "missing element " + std::to_string(index) + " of " +
                     std::string(arrayLabel) + " (it has " + std::to_string(size) + ")");
}

}  // namespace engine
