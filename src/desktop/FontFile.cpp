/*
 * Finds a font file for each kind of letters by trying a fixed list of paths in order, and words
 * the messages for those not found. A missing font is an empty optional, not an error, so the
 * caller decides what to say and goes on.
 */
#include "desktop/FontFile.h"

#include <array>
#include <system_error>

namespace desktop {

namespace {

// The first of each is the build's own (TB_FONT_FILE...), which the Debian package depends on.
constexpr std::array<const char*, 3> kLatin = {
    TB_FONT_FILE,
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};
constexpr std::array<const char*, 2> kArabic = {
    TB_FONT_FILE_ARABIC,
    "/usr/share/fonts/noto/NotoSansArabicUI-Bold.ttf",
};
constexpr std::array<const char*, 2> kJapanese = {
    TB_FONT_FILE_JAPANESE,
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
};

template <std::size_t N>
std::optional<std::filesystem::path> firstFile(const std::array<const char*, N>& places) {
    for (const char* place : places) {
        std::error_code ec;
        // The error_code overload returns false instead of throwing when a path cannot be
        // examined, so the search moves on to the next place.
        if (std::filesystem::is_regular_file(place, ec)) return std::filesystem::path(place);
    }
    return std::nullopt;
}

}  // namespace

FontFiles findFontFiles() { return {firstFile(kLatin), firstFile(kArabic), firstFile(kJapanese)}; }

std::string missingFontMessage() {
    // Names just the first place, the build's own path, though all of the list was tried.
    return std::string("no font for text labels at ") + kLatin[0] +
           " (install the Debian package fonts-dejavu-core, e.g. with scripts/install-deps); text is not drawn";
}

std::string missingScriptFontsMessage(const FontFiles& fonts) {
    std::string text;
    if (!fonts.arabic)
        text += std::string("no Arabic font at ") + kArabic[0] +
                " (the Debian package fonts-noto-ui-core); Arabic is drawn in the Latin font";
    // The separator goes in only if the Arabic part was written before it.
    if (!fonts.japanese)
        text += std::string(text.empty() ? "" : "; ") + "no Japanese font at " + kJapanese[0] +
                " (the Debian package fonts-noto-cjk); Japanese is not drawn";
    return text;
}

}  // namespace desktop
