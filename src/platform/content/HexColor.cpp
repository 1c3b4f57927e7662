/*
 * Turns pairs of hex digits into colour channels from 0 to 1, refusing the whole text when one
 * character is not a hex digit.
 */
#include "platform/content/HexColor.h"

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    // Six digits leave alpha at 1. The pair "80" gives 8 * 16 + 0 = 128, about 0.502.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = hexDigit(text[i * 2 + 1]);
        const int low = hexDigit(text[i * 2 + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
