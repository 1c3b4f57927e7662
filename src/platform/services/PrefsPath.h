#pragma once

#include <filesystem>

namespace engine {

// Where preferences live by default, from the values of XDG_DATA_HOME and
// HOME (either may be null). Relative or empty values are ignored, as the XDG
// rules say. Empty result when neither is usable.
std::filesystem::path prefsPathFrom(const char* xdgDataHome, const char* home);

}  // namespace engine
