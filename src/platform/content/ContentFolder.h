#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a program's content (a folder with scenes/ in it) is, found from the
// program's own folder so that no build path is needed at run time: first the
// installed data folder (installedRelative from the program's folder, such as
// ../share/tinybistro beside bin/), then a content folder beside the program,
// which is how the build tree links it to the sources.
struct ContentSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> places;  // every place looked at, in order

    // For the player when nothing was found: where it looked and what to do.
    std::string missingMessage() const;
};

ContentSearch findContentFolder(const std::filesystem::path& programFolder,
                                const std::filesystem::path& installedRelative);

// The running program's folder, links resolved: from /proc/self/exe where
// the system has it, else from argv0 (which may be null).
std::filesystem::path runningProgramFolder(const char* argv0);

}  // namespace engine
