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
// No scenes folder, the start scene missing or broken, or an error that stopped the run.
inline constexpr int kExitNotStarted = 1;
// Bad command line or replay script; nothing ran.
inline constexpr int kExitBadArguments = 2;

// The whole program behind `tinybistro`: args excludes the program name.
// Log and dump lines go to out, messages to err; returns the exit code.
int runCommandLine(const std::vector<std::string>& args, const GameSetup& game, std::ostream& out, std::ostream& err);

}  // namespace headless
