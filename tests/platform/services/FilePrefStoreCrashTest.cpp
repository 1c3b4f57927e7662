#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "platform/services/FilePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 100;
constexpr const char* kKey = "TotalScore";

// Child side: keeps raising the score from where the file left it and reports
// each value only after setInt returned, i.e. after it should be on disk.
[[noreturn]] void writeScoresUntilKilled(const fs::path& path, int reportFd) {
    alarm(10);  // never outlive a parent that failed to kill us
    FilePrefStore store(path);
    const char ready = 'r';
    if (write(reportFd, &ready, 1) != 1) _exit(2);
    for (int value = store.getInt(kKey, 0) + 1;; ++value) {
        store.setInt(kKey, value);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(3);
    }
}

// Parent side: the last value the child reported; previous when it reported none.
int lastReported(int readFd, int previous) {
    int last = previous;
    int value = 0;
    std::size_t have = 0;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(readFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            reinterpret_cast<char*>(&value)[have++] = buffer[i];
            if (have == sizeof value) {
                last = value;
                have = 0;
            }
        }
    }
    EXPECT_EQ(have, 0u) << "a report cut in half: pipe writes of an int are atomic";
    return last;
}

TEST(FilePrefStoreCrashTest, KillAtAnyMomentLeavesTheLastSavedScore) {
    testkit::TempDir dir;
    testkit::LogCapture log;
    const fs::path path = dir / "prefs.txt";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(100, 3000);

    int previous = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeScoresUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1) << "child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early: " << status;
        const int reported = lastReported(fds[0], previous);
        close(fds[0]);

        const FilePrefStore reopened(path);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        const int stored = reopened.getInt(kKey, 0);
        // The value being written at the kill may or may not have landed; nothing older may come back.
        ASSERT_GE(stored, reported);
        ASSERT_LE(stored, reported + 1);
        previous = stored;
    }
    EXPECT_GT(previous, 0) << "the child never got a write done; the test proved nothing";
    for (const auto& name : dir.entryNames()) EXPECT_FALSE(name.starts_with("prefs.txt.broken-")) << name;
}

}  // namespace
}  // namespace engine
