/*
 * Turns floats into their shortest text that reads back unchanged, and reads decimal text. The
 * portable versions rest on snprintf and strtod: writing raises the precision until the text reads
 * back, then picks fixed or scientific form; reading first measures the number by hand and gives
 * strtod just that part. Outside the portable namespace the same functions use <charconv> where
 * the library has it for floats, and forward to the portable ones elsewhere.
 */
#include "platform/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

// How long the number at the start of text is, as from_chars reads one (its
// general format): 0 when there is none.
std::size_t decimalLength(std::string_view text) {
    // Only '-' is skipped, so "+1" has no number at its start and gives 0.
    std::size_t at = text.empty() || text.front() != '-' ? 0 : 1;
    const auto named = [&](std::string_view name) {
        if (text.size() - at < name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[at + i])) != name[i]) return false;
        return true;
    };
    // Tried before "inf", which would otherwise match first and take just 3 of the 8 characters.
    if (named("infinity")) return at + 8;
    if (named("inf")) return at + 3;
    if (named("nan")) return at + 3;
    std::size_t digits = 0;
    const auto skipDigits = [&](std::size_t& i) {
        std::size_t count = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++count;
        return count;
    };
    digits += skipDigits(at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits(at);
    }
    // A lone "-" or "." is no number, while "5." and ".5" both are.
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // Looks ahead with its own index, so an exponent without digits leaves at where it was:
        // "1e+" has length 1, "1e5" has length 3.
        std::size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (skipDigits(e) > 0) at = e;
    }
    return at;
}

// value as d.ddd x 10^exponent with the fewest digits that read back as it.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Parses with the number's own type: "1e-1" reads back as 0.1f through strtof, but strtod would
// give a double that differs from it.
template <class Number>
bool readsBack(const std::string& digits, int exponent, Number value) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "e" + std::to_string(exponent);
    if constexpr (std::is_same_v<Number, float>)
        return std::strtof(text.c_str(), nullptr) == value;
    else
        return std::strtod(text.c_str(), nullptr) == value;
}

// The digits of value to precision places, and its decimal exponent.
Digits printed(double value, int precision) {
    char text[48];
    // %e counts the digits after the point, hence precision - 1. For 1234 and precision 2 the text
    // is "1.2e+03", which becomes digits "12" and exponent 3.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    Digits out;
    const char* e = std::strchr(text, 'e');
    for (const char* c = text; c < e; ++c)
        if (*c != '.') out.digits += *c;
    out.exponent = std::atoi(e + 1);
    return out;
}

// The decimal digits one unit of the last place up or down.
std::optional<Digits> nudged(const Digits& at, int by) {
    Digits out = at;
    int carry = by;
    // Works from the last digit towards the first while there is a carry: "199" up by one becomes
    // "200".
    for (std::size_t i = out.digits.size(); i-- > 0 && carry != 0;) {
        int d = out.digits[i] - '0' + carry;
        carry = d < 0 ? -1 : d > 9 ? 1 : 0;
        out.digits[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    // A carry out of the front means all digits were 9: "99" becomes "00", then "100", cut back to
    // "10" with the exponent one higher, so the count of digits stays the same.
    if (carry > 0) {
        out.digits.insert(out.digits.begin(), '1');
        out.digits.pop_back();
        ++out.exponent;
    }
    // A leading zero breaks the d.ddd form: "10" down by one is "09", which is rejected.
    if (carry < 0 || out.digits.front() == '0') return std::nullopt;
    return out;
}

template <class Number>
Digits shortestDigits(Number value) {
    // 9 digits for float and 17 for double are enough for any value to read back, so the last
    // resort below needs no test.
    constexpr int kMostDigits = std::numeric_limits<Number>::max_digits10;
    const Number size = std::fabs(value);
    for (int precision = 1; precision < kMostDigits; ++precision) {
        const Digits nearest = printed(static_cast<double>(size), precision);
        if (readsBack(nearest.digits, nearest.exponent, size)) return nearest;
        // Where the gap to the next number is uneven (at a power of two), a
        // neighbour of the nearest may read back when the nearest does not.
        for (int by : {-1, 1})
            if (auto next = nudged(nearest, by); next && readsBack(next->digits, next->exponent, size)) return *next;
    }
    return printed(static_cast<double>(size), kMostDigits);
}

template <class Number>
std::string shortest(Number value) {
    // The sign comes from the sign bit, not from a comparison, so negative zero gives "-0". From
    // here on only the size of the number matters.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    Digits d = shortestDigits(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int count = static_cast<int>(d.digits.size());

    std::string scientific = d.digits.substr(0, 1);
    if (count > 1) scientific += "." + d.digits.substr(1);
    // The exponent has at least two digits, as in 1e+05, and grows to three when it must, as in
    // 1e+100.
    const int power = std::abs(d.exponent);
    scientific += d.exponent < 0 ? "e-" : "e+";
    scientific += (power < 10 ? "0" : "") + std::to_string(power);

    // Both forms are built and their lengths compared: 10000 ties with 1e+04 at five characters
    // and stays fixed, while 100000 loses to 1e+05.
    std::string fixed;
    if (d.exponent < 0) {
        // For 0.0025 the digits are "25" and the exponent is -3, so two zeros go between the point
        // and the digits.
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (count <= d.exponent + 1) {
        // A whole number: its exact digits, not the shortest ones padded with zeros, as the library does.
        char whole[400];
        // The largest double has 309 digits before the point, so the buffer holds any finite
        // value.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else {
        // For 12.5 the digits are "125" and the exponent is 1, so two digits stand before the
        // point.
        const auto wholeDigits = static_cast<std::size_t>(d.exponent + 1);
        fixed = d.digits.substr(0, wholeDigits) + "." + d.digits.substr(wholeDigits);
    }
    // The shorter of the two, fixed on a tie, as std::to_chars chooses.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

namespace portable {

std::string shortestText(float value) { return shortest(value); }

std::string shortestText(double value) { return shortest(value); }

std::optional<DecimalPrefix> readDecimalPrefix(std::string_view text) {
    const std::size_t length = decimalLength(text);
    if (length == 0) return std::nullopt;
    // The copy gives strtod a terminated string and hides what follows the number: in "0x10" only
    // "0" is read, where strtod alone would take it as hexadecimal.
    const std::string copy(text.substr(0, length));
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise count against this number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    return DecimalPrefix{value, length, errno == ERANGE};
}

std::optional<double> readDecimal(std::string_view text) {
    const std::optional<DecimalPrefix> number = readDecimalPrefix(text);
    // The number must fill the whole text: "12px" has a prefix of length 2 out of 4, so it gives
    // nothing.
    if (!number || number->length != text.size() || number->outOfRange) return std::nullopt;
    return number->value;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

namespace {
template <class Number>
std::string libraryShortest(Number value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator; the text ends at result.ptr.
    return std::string(text, result.ptr);
}
}  // namespace

std::string shortestText(float value) { return libraryShortest(value); }

std::string shortestText(double value) { return libraryShortest(value); }

std::optional<DecimalPrefix> readDecimalPrefix(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only invalid_argument means that no number was found. One out of range still has a length,
    // so callers must look at outOfRange before using value.
    if (ec == std::errc::invalid_argument) return std::nullopt;
    return DecimalPrefix{value, static_cast<std::size_t>(end - text.data()), ec == std::errc::result_out_of_range};
}

std::optional<double> readDecimal(std::string_view text) {
    const std::optional<DecimalPrefix> number = readDecimalPrefix(text);
    if (!number || number->length != text.size() || number->outOfRange) return std::nullopt;
    return number->value;
}

#else

std::string shortestText(float value) { return portable::shortestText(value); }

std::string shortestText(double value) { return portable::shortestText(value); }

std::optional<DecimalPrefix> readDecimalPrefix(std::string_view text) { return portable::readDecimalPrefix(text); }

std::optional<double> readDecimal(std::string_view text) { return portable::readDecimal(text); }

#endif

}  // namespace engine
