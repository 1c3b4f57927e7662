#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// The font text labels are drawn in: the bold DejaVu Sans of the Debian
// package fonts-dejavu-core, looked for where distributions put it.
std::optional<std::filesystem::path> findFontFile();
// What to tell the player when it is not there.
std::string missingFontMessage();

}  // namespace desktop
