#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa", either case; nothing for any other text.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace engine
