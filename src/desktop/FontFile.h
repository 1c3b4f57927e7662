#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// The fonts text is drawn in, one for each kind of letters: the bold DejaVu
// Sans of fonts-dejavu-core for Latin and Cyrillic letters, Noto Sans Arabic
// UI Bold (fonts-noto-ui-core) and Noto Sans CJK JP Bold (fonts-noto-cjk, the
// first face of its collection) for Arabic and Japanese.
struct FontFiles {
    std::optional<std::filesystem::path> latin, arabic, japanese;
};

// Each looked for where distributions put it.
FontFiles findFontFiles();
// What to tell the player when the first is not there.
std::string missingFontMessage();
// What is said when the others are not, for each one missing; empty when both are there.
std::string missingScriptFontsMessage(const FontFiles& fonts);

}  // namespace desktop
