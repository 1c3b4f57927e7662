#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (paths, URLs, names from a script) for a log line: control
// bytes, bytes that are not well-formed UTF-8 and the bytes of direction
// controls (U+200E/F, U+202A-202E, U+2066-2069) become \xHH, so one line
// stays one readable line in its own order, and overlong text is cut.
std::string logSafe(std::string_view text, std::size_t maxLength = 300);

}  // namespace engine
