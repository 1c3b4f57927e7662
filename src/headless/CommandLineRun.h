#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace headless {

// What the game binary knows about the game it runs.
struct GameSetup {
    std::vector<std::string> buildList;
    std::filesystem::path defaultContentDir;
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitSceneFailed = 1;
inline constexpr int kExitBadArguments = 2;

// The whole program behind `tinybistro`: args excludes the program name.
// Log and dump lines go to out, messages to err; returns the exit code.
int runCommandLine(const std::vector<std::string>& args, const GameSetup& game, std::ostream& out, std::ostream& err);

}  // namespace headless
