#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Moves a file we cannot use to "<path>.broken-<UTC time>" (with "-2", "-3", ...
// when taken) so the data in it stays on disk. Never replaces an existing file.
bool setAsideBrokenFile(const std::filesystem::path& path, std::filesystem::path& movedTo, std::string& error);

}  // namespace engine
