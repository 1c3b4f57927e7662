#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "desktop/FontFile.h"

namespace desktop {

inline constexpr const char* kProgram = "tinybistro: ";

// The font files, after saying on err which are missing and what that leaves out.
FontFiles fontFilesOrWarn(std::ostream& err);

}  // namespace desktop
