// tinybistro_childplay [--seeds N] [--first S] [--dishes 1,2,...] [--jobs J] [--failures DIR] [--keep]
//
// Plays each kitchen (all six by default) N times (default 100), seeds S to
// S + N - 1 (default 1), as a small child plays it and then properly, and
// checks that every dish is still served and paid exactly once (see
// childplay/ChildPlayRun.h). Each run is a process of its own, J at a time
// (default 2), so a crash or a stuck game fails one run and the others go on.
// A failing run's replay is kept in DIR (default build/childplay-failures)
// with the command that plays it again (--keep: every run's); the exit code is
// 1 when any failed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "childplay/ChildPlayRun.h"
#include "frame/BuildOrder.h"

namespace {

namespace fs = std::filesystem;

struct Settings {
    long seeds = 100;
    std::uint64_t first = 1;
    std::vector<int> dishes = {1, 2, 3, 4, 5, 6};
    int jobs = 2;
    fs::path failures = "build/childplay-failures";
    bool keepAll = false;
};

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--keep") == 0) {
            s.keepAll = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string name = argv[i], value = argv[i + 1];
        try {
            if (name == "--seeds") {
                s.seeds = std::stol(value);
            } else if (name == "--first") {
                s.first = std::stoull(value);
            } else if (name == "--jobs") {
                s.jobs = std::max(1, std::stoi(value));
            } else if (name == "--failures") {
                s.failures = value;
            } else if (name == "--dishes") {
                s.dishes.clear();
                std::istringstream list(value);
                for (std::string d; std::getline(list, d, ',');) {
                    const int dish = std::stoi(d);
                    if (dish < 1 || dish > 6) return false;
                    s.dishes.push_back(dish);
                }
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return s.seeds > 0 && !s.dishes.empty();
}

fs::path scriptFile(const Settings& s, const childplay::Case& c) {
    return s.failures / ("dish" + std::to_string(c.dish) + "-seed" + std::to_string(c.seed) + ".txt");
}
fs::path whyFile(const Settings& s, const childplay::Case& c) {
    fs::path f = scriptFile(s, c);
    return f.replace_extension(".why");
}

// In the child process: plays the case, leaves its replay and what went wrong; exit 0 when served.
[[noreturn]] void playOne(const Settings& s, const childplay::Case& c, const headless::GameSetup& game) {
    std::FILE* copy = std::fopen(scriptFile(s, c).c_str(), "w");
    const childplay::Report report = childplay::playLikeAChild(c, game, copy);
    if (copy) std::fclose(copy);
    if (report.served) {
        if (!s.keepAll) fs::remove(scriptFile(s, c));
        std::_Exit(0);
    }
    std::ofstream(whyFile(s, c)) << report.why << '\n';
    std::_Exit(1);
}

std::string whyOf(const Settings& s, const childplay::Case& c, int status) {
    if (WIFSIGNALED(status)) return "the game crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    std::ifstream in(whyFile(s, c));
    std::string why;
    std::getline(in, why);
    return why.empty() ? "the run ended with status " + std::to_string(WEXITSTATUS(status)) : why;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: tinybistro_childplay [--seeds N] [--first S] [--dishes 1,2,...] [--jobs J] "
                     "[--failures DIR] [--keep]\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(s.failures, ec);
    const headless::GameSetup game{game::buildOrder(), TB_CONTENT_DIR};

    std::vector<childplay::Case> cases;
    for (int dish : s.dishes)
        for (long i = 0; i < s.seeds; ++i) cases.push_back({dish, s.first + static_cast<std::uint64_t>(i)});

    std::map<pid_t, childplay::Case> running;
    std::map<int, long> failed;
    std::size_t next = 0;
    std::fflush(nullptr);
    while (next < cases.size() || !running.empty()) {
        while (next < cases.size() && static_cast<int>(running.size()) < s.jobs) {
            const childplay::Case c = cases[next++];
            const pid_t pid = fork();
            if (pid == 0) playOne(s, c, game);
            if (pid < 0) {
                std::perror("tinybistro_childplay: fork");
                return 2;
            }
            running[pid] = c;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        const childplay::Case c = running.at(done);
        running.erase(done);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        ++failed[c.dish];
        const std::string file = scriptFile(s, c).string();
        std::printf("FAILED dish %d seed %llu: %s\n  replay: %s\n", c.dish, static_cast<unsigned long long>(c.seed),
                    whyOf(s, c, status).c_str(), childplay::replayCommand(c, file).c_str());
        std::fflush(stdout);
    }
    long failures = 0;
    for (int dish : s.dishes) {
        std::printf("Food%d: %ld of %ld seeds (from %llu) served and paid once\n", dish, s.seeds - failed[dish], s.seeds,
                    static_cast<unsigned long long>(s.first));
        failures += failed[dish];
    }
    return failures == 0 ? 0 : 1;
}
