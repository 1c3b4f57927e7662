/*
 * Spawns a program, counts it as running and leaves a reaper thread to wait for its exit. The
 * count, its mutex and its condition variable are shared between launch, the reapers and
 * waitUntilAllExited.
 */
#include "platform/services/ProgramLauncher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// Signals a game commonly ignores; the child should get normal behaviour back.
constexpr int kResetSignals[] = {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGUSR1, SIGUSR2};

// Gives the child an empty signal mask and default handling for the listed signals, since exec
// would otherwise pass on blocked and ignored ones.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_attr);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&m_attr, &none);
        sigset_t reset;
        sigemptyset(&reset);
        for (const int sig : kResetSignals) sigaddset(&reset, sig);
        posix_spawnattr_setsigdefault(&m_attr, &reset);
        // Without these flags posix_spawnp would ignore both sets.
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attr); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &m_attr; }

private:
    posix_spawnattr_t m_attr;
};

}  // namespace

ProgramLauncher::ProgramLauncher(std::string program) : m_program(std::move(program)) {}

bool ProgramLauncher::launch(std::string_view argument, std::string& error) {
    // argv needs writable, null-terminated strings, which a string_view does not promise.
    std::string program = m_program;
    std::string arg(argument);
    char* argv[] = {program.data(), arg.data(), nullptr};
    const SpawnAttributes attributes;
    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, attributes.get(), argv, environ);
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    {
        // Counted before the reaper exists; otherwise a quick child could be subtracted before it
        // was added.
        const std::lock_guard lock(m_running->mutex);
        ++m_running->count;
    }
    // Copies the shared pointer rather than this, so the reaper can finish after the launcher is
    // gone.
    const auto reap = [pid, running = m_running] {
        int status = 0;
        // A signal only interrupts the wait, so it is repeated; any other failure ends it and
        // still lowers the count.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::lock_guard lock(running->mutex);
        --running->count;
        running->changed.notify_all();
    };
    try {
        std::thread(reap).detach();
    } catch (const std::system_error&) {
        // No thread to spare: wait here rather than leave a zombie behind.
        reap();
    }
    return true;
}

bool ProgramLauncher::waitUntilAllExited(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_running->mutex);
    return m_running->changed.wait_for(lock, timeout, [this] { return m_running->count == 0; });
}

}  // namespace engine
