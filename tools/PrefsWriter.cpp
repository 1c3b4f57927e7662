// tinybistro_prefs_writer FILE [--check]
//
// Without --check: opens FILE as the game's preference store, prints "ready"
// and, from where the file left off, sets "A" and then "B" to 1, 2, 3, ... for
// ever, printing each number on stdout only once both calls have returned (and
// so should be on disk). Whoever kills it knows the last number surely saved.
// With --check: prints "A B" as the file holds them (0 when absent) and exits
// 0, or exits 1 with the reason when the store could not use the file.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/services/FilePrefStore.h"

namespace {

bool writeAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--check") != 0)) {
        std::fprintf(stderr, "usage: tinybistro_prefs_writer FILE [--check]\n");
        return 2;
    }
    std::string problem;
    engine::FilePrefStore store(argv[1], [&problem](const std::string& line) { problem += line + "\n"; });
    if (argc == 3) {
        if (!problem.empty()) {
            std::fputs(problem.c_str(), stderr);
            return 1;
        }
        std::printf("%d %d\n", store.getInt("A", 0), store.getInt("B", 0));
        return 0;
    }
    if (!problem.empty()) {
        std::fputs(problem.c_str(), stderr);
        return 1;
    }
    // A kill between the two calls leaves B one behind; even them out first,
    // so that every kill after "ready" leaves A and B at most one apart.
    if (store.getInt("B", 0) != store.getInt("A", 0)) store.setInt("B", store.getInt("A", 0));
    if (!writeAll("ready\n")) return 3;
    for (int value = store.getInt("A", 0) + 1;; ++value) {
        store.setInt("A", value);
        store.setInt("B", value);
        if (!store.savedToDisk()) return 4;
        // One write per line: a kill never leaves half a number.
        if (!writeAll(std::to_string(value) + "\n")) return 3;
    }
}
