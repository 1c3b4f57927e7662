#include "effects/LogNumber.h"

#include <charconv>

namespace game {

std::string logNumber(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace game
