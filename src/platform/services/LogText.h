#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (paths, URLs, names from a script) for a log line: control
// bytes and bytes that are not well-formed UTF-8 become \xHH, so one line
// stays one readable line, and overlong text is cut.
std::string logSafe(std::string_view text, std::size_t maxLength = 300);

}  // namespace engine
