#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace headless {

// Strict readers for hand-written numbers: the whole text must be the number.
std::optional<double> readNumber(std::string_view text);  // finite only
std::optional<std::uint64_t> readUnsigned(std::string_view text);
std::string_view trimSpaces(std::string_view text);

}  // namespace headless
