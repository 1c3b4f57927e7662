#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace desktop {

inline constexpr const char* kProgram = "tinybistro: ";

// The font file, or nothing after saying on err that text will be missing.
std::optional<std::filesystem::path> fontFileOrWarn(std::ostream& err);

}  // namespace desktop
