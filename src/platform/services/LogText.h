#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (paths, URLs) for a log line: control bytes become \xHH so one
// line stays one line, and overlong text is cut.
std::string logSafe(std::string_view text, std::size_t maxLength = 300);

}  // namespace engine
