/*
 * Starts a program as a child process, waits for it to end and returns its exit code with all it
 * printed. Output goes to files in a temporary folder, so a child that prints much cannot block on
 * a full pipe. The files are read after the wait and before the folder is removed.
 */
#include "support/GameBinary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"

extern char** environ;

namespace engine::testkit {

BinaryOutcome runGameBinary(const std::vector<std::string>& args) { return runProgram(TB_GAME_BINARY, args); }

BinaryOutcome runProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir dir;
    const std::string outFile = (dir / "out.txt").string();
    const std::string errFile = (dir / "err.txt").string();
    std::vector<std::string> argv0 = {program};
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into argv0's strings, so argv0 must not change until the spawn; the
    // list has to end with null.
    for (auto& a : argv0) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    BinaryOutcome run;
    EXPECT_EQ(spawned, 0) << "cannot start " << program;
    if (spawned != 0) return run;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    // A child ended by a signal has no exit code and gives -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readTextFile(outFile);
    run.err = readTextFile(errFile);
    return run;
}

}  // namespace engine::testkit
