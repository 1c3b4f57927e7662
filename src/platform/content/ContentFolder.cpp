/*
 * Looks for a folder holding scenes/ near the running program and words the message for when there
 * is none. runningProgramFolder yields the starting point, or an empty path if it can't tell;
 * findContentFolder then records each candidate in places, which missingMessage lists.
 */
#include "platform/content/ContentFolder.h"

#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBesideProgram = "content";

bool holdsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "scenes", ec);
}

}  // namespace

std::string ContentSearch::missingMessage() const {
    constexpr const char* kWayOut = "; give the content folder with --content DIR";
    if (places.empty()) return std::string("no content found: the program's own folder is unknown") + kWayOut;
    std::string text = "no content found: looked for a scenes folder in ";
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Two places read "a and b", three "a, b and c".
        if (i > 0) text += i + 1 == places.size() ? " and " : ", ";
        text += places[i].string();
    }
    return text + kWayOut;
}

ContentSearch findContentFolder(const fs::path& programFolder, const fs::path& installedRelative) {
    ContentSearch search;
    if (programFolder.empty()) return search;
    for (const fs::path& place : {programFolder / installedRelative, programFolder / kBesideProgram}) {
        search.places.push_back(place.lexically_normal());
        // The first match wins, but the loop goes on, so places holds both candidates either way.
        if (!search.found && holdsContent(search.places.back())) search.found = search.places.back();
    }
    return search;
}

fs::path runningProgramFolder(const char* argv0) {
    std::error_code ec;
    if (const fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec && self.is_absolute())
        return self.parent_path();
    if (argv0 == nullptr || *argv0 == '\0') return {};
    // A bare name came from a PATH search that cannot be retraced here.
    const fs::path program(argv0);
    if (!program.has_parent_path()) return {};
    // A relative argv0 is resolved against the current directory, so this must run before that
    // changes.
    const fs::path resolved = fs::weakly_canonical(program, ec);
    return ec ? fs::path() : resolved.parent_path();
}

}  // namespace engine
