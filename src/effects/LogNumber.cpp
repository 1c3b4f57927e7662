#include "effects/LogNumber.h"

#include <charconv>

namespace game {

namespace {

template <class Number>
std::string shortestText(Number value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string logNumber(float value) { return shortestText(value); }

std::string logNumber(double value) { return shortestText(value); }

}  // namespace game
