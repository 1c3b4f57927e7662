#pragma once

#include <string>
#include <vector>

namespace engine::testkit {

struct BinaryOutcome {
    int code = -1;
    std::string out, err;
};

// Runs the game binary itself with these arguments, started without a shell,
// standard input empty, its output kept in files.
BinaryOutcome runGameBinary(const std::vector<std::string>& args);
// The same for a copy of it (or any other program) at this path.
BinaryOutcome runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace engine::testkit
