#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Starts a program with exactly one argument through posix_spawnp, never a
// shell, and returns at once. A detached thread waits for each child so none
// is left a zombie; a helper that stays open (a browser kept attached) then
// holds only that thread, never the game. Chosen over a double fork because
// forking a game with audio threads running is unsafe outside exec.
class ProgramLauncher {
public:
    explicit ProgramLauncher(std::string program);

    const std::string& program() const { return m_program; }
    bool launch(std::string_view argument, std::string& error);
    // True once every launched program has exited and been reaped.
    bool waitUntilAllExited(std::chrono::milliseconds timeout);

private:
    struct Running {
        std::mutex mutex;
        std::condition_variable changed;
        int count = 0;
    };

    std::string m_program;
    // Shared with the reaper threads, which may outlive this launcher.
    std::shared_ptr<Running> m_running = std::make_shared<Running>();
};

}  // namespace engine
