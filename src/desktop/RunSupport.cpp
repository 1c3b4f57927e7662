/*
 * Passes findFontFile's result on, even when empty: a missing font only warns.
 */
#include "desktop/RunSupport.h"

#include "desktop/FontFile.h"

namespace desktop {

std::optional<std::filesystem::path> fontFileOrWarn(std::ostream& err) {
    auto font = findFontFile();
    if (!font) err << kProgram << missingFontMessage() << '\n';
    return font;
}

}  // namespace desktop
