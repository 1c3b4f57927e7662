#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The float conversions of <charconv>, in the one place that knows that not
// every standard library has them (the browser build's has not).

// The shortest text that reads back as the same number, as std::to_chars
// writes it: "3", "0.25", "-1.5", "1e+10".
std::string shortestText(float value);
std::string shortestText(double value);

// A number and nothing around it, as std::from_chars reads one: decimal or
// "inf"/"nan", an optional '-' and no '+' or spaces. Nothing when the text is
// not one or the value is out of range.
std::optional<double> readDecimal(std::string_view text);

// The longest number at the start of text, as std::from_chars reads one:
// its value and how many characters it took; a value out of range reads as
// outOfRange (its length still counts). Nothing when text starts with none.
struct DecimalPrefix {
    double value = 0;
    std::size_t length = 0;
    bool outOfRange = false;
};
std::optional<DecimalPrefix> readDecimalPrefix(std::string_view text);

// The same without <charconv>'s floats, for the libraries that lack them;
// on the others the tests hold them to the library's own.
namespace portable {
std::string shortestText(float value);
std::string shortestText(double value);
std::optional<double> readDecimal(std::string_view text);
std::optional<DecimalPrefix> readDecimalPrefix(std::string_view text);
}  // namespace portable

}  // namespace engine
