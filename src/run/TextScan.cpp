/*
 * Reads whole strings as numbers, giving nothing rather than a partial or out-of-range value, and
 * trims blanks; trimSpaces returns a view into the caller's text, which must outlive it.
 */
#include "run/TextScan.h"

#include <charconv>
#include <cmath>

#include "platform/core/FloatText.h"

namespace headless {

std::optional<double> readNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars takes no '+', but people write "+1.5".
    std::string_view digits = text;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        // Without the second test "+-1" would lose its plus and read as -1.
        if (digits.empty() || digits.front() == '-') return std::nullopt;
    }
    const std::optional<double> value = engine::readDecimal(digits);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> readUnsigned(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so only the end check refuses
    // "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view trimSpaces(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace headless
