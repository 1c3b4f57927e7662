#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Moves a file we cannot use to "<path>.broken-<UTC time>" (with "-2", "-3", ...
// when taken) so the data in it stays on disk. Never replaces an existing file.
bool setAsideBrokenFile(const std::filesystem::path& path, std::filesystem::path& movedTo, std::string& error);
// The same for a part of a file (the lines that could not be read): text is
// written, durably, to a new file of that name; path itself is not touched.
bool keepBrokenText(const std::filesystem::path& path, std::string_view text, std::filesystem::path& keptAt,
                    std::string& error);

}  // namespace engine
