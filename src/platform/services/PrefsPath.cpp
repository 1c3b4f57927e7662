/*
 * Picks the preference file's path from two environment values, trying the XDG one first.
 */
#include "platform/services/PrefsPath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Null is tested first because a path cannot be built from it.
bool usable(const char* value) { return value != nullptr && fs::path(value).is_absolute(); }

}  // namespace

fs::path prefsPathFrom(const char* xdgDataHome, const char* home) {
    if (usable(xdgDataHome)) return fs::path(xdgDataHome) / "tinybistro" / "prefs.txt";
    if (usable(home)) return fs::path(home) / ".local" / "share" / "tinybistro" / "prefs.txt";
    return {};
}

}  // namespace engine
