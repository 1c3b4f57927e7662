#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// Reads the text of a sound recipe (format: docs/SOUNDS.md). On any content
// error, nothing comes back and error says "<fileLabel>: <json pointer>:
// <what>", as for scene files.
std::optional<SoundRecipe> parseSoundRecipe(std::string_view text, std::string_view fileLabel, std::string& error);

}  // namespace engine
