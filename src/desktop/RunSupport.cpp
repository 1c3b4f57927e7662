/*
 * Looks up the fonts and prints up to two separate warnings; the caller gets whatever was found
 * either way.
 */
#include "desktop/RunSupport.h"

namespace desktop {

FontFiles fontFilesOrWarn(std::ostream& err) {
    FontFiles fonts = findFontFiles();
    if (!fonts.latin) err << kProgram << missingFontMessage() << '\n';
    if (const std::string missing = missingScriptFontsMessage(fonts); !missing.empty())
        err << kProgram << missing << '\n';
    return fonts;
}

}  // namespace desktop
