#include "desktop/FontFile.h"

#include <array>
#include <system_error>

namespace desktop {

namespace {

// The first is the build's own (TB_FONT_FILE), which the Debian package depends on.
constexpr std::array<const char*, 3> kPlaces = {
    TB_FONT_FILE,
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

}  // namespace

std::optional<std::filesystem::path> findFontFile() {
    for (const char* place : kPlaces) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) return std::filesystem::path(place);
    }
    return std::nullopt;
}

std::string missingFontMessage() {
    return std::string("no font for text labels at ") + kPlaces[0] +
           " (install the Debian package fonts-dejavu-core, e.g. with scripts/install-deps); text is not drawn";
}

}  // namespace desktop
