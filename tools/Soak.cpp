// tinybistro_soak [--hours H] [--reports N]
//
// Plays the shipped game headless for H hours of game time (default 2): the
// hall opens, the tea-order script of the tests plays its whole orders, and
// the hall opens again, in a loop. Every loop must pay the same coins, or the
// orders did not go through. At N points (default 10) it prints the object,
// tween, routine and delayed-call counts (at the start of a loop and the most
// within the loops since the last report) and the resident memory; at the end
// it says whether they stayed flat and exits 1 when they did not.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "run/ReplayPlayer.h"
#include "run/ReplayScript.h"
#include "platform/Engine.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "platform/tween/TweenSystem.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kSettleSeconds = 2.0;
constexpr const char* kHall = "Selection";
// Memory may grow this much after the first report (allocator caches, the
// log's own buffers) and still count as flat.
constexpr double kMemorySlackMb = 2.0;
constexpr double kMemorySlackShare = 0.05;

struct Counts {
    std::size_t objects = 0, tweens = 0, routines = 0, invokes = 0;

    void takeMost(const Counts& o) {
        objects = std::max(objects, o.objects);
        tweens = std::max(tweens, o.tweens);
        routines = std::max(routines, o.routines);
        invokes = std::max(invokes, o.invokes);
    }
    bool within(const Counts& o) const {
        return objects <= o.objects && tweens <= o.tweens && routines <= o.routines && invokes <= o.invokes;
    }
    std::string text() const {
        return "objects " + std::to_string(objects) + ", tweens " + std::to_string(tweens) + ", routines " +
               std::to_string(routines) + ", delayed calls " + std::to_string(invokes);
    }
};

Counts countsOf(engine::Engine& eng) {
    return {eng.scene().objectCount(), eng.tweens().count(), eng.routines().count(), eng.invokes().count()};
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

headless::ReplayScript shifted(const headless::ReplayScript& script, double by) {
    headless::ReplayScript copy = script;
    for (auto& action : copy.actions) action.time += by;
    return copy;
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 2;
    int reports = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--hours") == 0)
            hours = std::stod(argv[i + 1]);
        else if (std::strcmp(argv[i], "--reports") == 0)
            reports = std::max(1, std::stoi(argv[i + 1]));
    }
    if (argc % 2 == 0 || !(hours > 0)) {
        std::fprintf(stderr, "usage: tinybistro_soak [--hours H] [--reports N]\n");
        return 2;
    }
    const headless::ReplayParse parsed = headless::loadReplayScript(TB_ORDER_SCRIPT);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tinybistro_soak: %s\n", parsed.error.c_str());
        return 2;
    }
    const double loopSeconds = parsed.script.endTime() + kSettleSeconds;

    headless::BackendSettings settings;
    settings.contentDir = TB_CONTENT_DIR;
    settings.buildList = {"Splash", "MainMenu", kHall, "Food1"};
    headless::HeadlessBackend backend(settings);
    engine::Engine& eng = backend.engine();
    headless::HeadlessRunner runner(backend, kStep);

    const double end = hours * 3600.0;
    const double reportEvery = end / reports;
    double nextReport = reportEvery;
    long loops = 0;
    int coinsPerLoop = -1;
    Counts firstStart, firstMost, sinceReport;
    double firstMb = 0;
    bool flat = true, paid = true;
    while (runner.runTime() < end) {
        std::string error;
        if (!backend.loadScene(kHall, error)) {
            std::fprintf(stderr, "tinybistro_soak: %s\n", error.c_str());
            return 1;
        }
        const int coinsBefore = eng.prefs().getInt("TotalScore", 0);
        const Counts atStart = countsOf(eng);
        headless::ReplayPlayer player(shifted(parsed.script, runner.runTime()));
        runner.setReplay(&player);
        Counts most = atStart;
        const double loopEnd = runner.runTime() + loopSeconds;
        while (runner.runTime() + kStep <= loopEnd + 1e-9) {
            runner.runUntil(runner.runTime() + kStep);
            most.takeMost(countsOf(eng));
        }
        runner.setReplay(nullptr);
        ++loops;
        const int paidNow = eng.prefs().getInt("TotalScore", 0) - coinsBefore;
        if (coinsPerLoop < 0) coinsPerLoop = paidNow;
        if (paidNow != coinsPerLoop || paidNow <= 0) {
            std::printf("soak: loop %ld paid %d coins instead of %d: the orders did not go through\n", loops, paidNow,
                        coinsPerLoop);
            paid = false;
            break;
        }
        sinceReport.takeMost(most);
        // The first loop is the hall's first visit, which seats its customers
        // differently; every later loop starts as the second did.
        if (loops <= 2) {
            firstStart = atStart;
            firstMost = most;
        } else if (flat && (!atStart.within(firstStart) || !most.within(firstMost))) {
            std::printf("soak: loop %ld grew: at its start %s; most %s (the second loop: %s; most %s)\n", loops,
                        atStart.text().c_str(), most.text().c_str(), firstStart.text().c_str(),
                        firstMost.text().c_str());
            flat = false;
        }
        if (runner.runTime() >= nextReport || runner.runTime() >= end) {
            const double mb = residentMb();
            if (firstMb == 0) firstMb = mb;
            if (mb > firstMb * (1 + kMemorySlackShare) + kMemorySlackMb) flat = false;
            std::printf("soak: %8.1f h, %6ld loops, %d coins: at a loop's start %s; most %s; memory %.1f MB\n",
                        runner.runTime() / 3600.0, loops, eng.prefs().getInt("TotalScore", 0), atStart.text().c_str(),
                        sinceReport.text().c_str(), mb);
            std::fflush(stdout);
            sinceReport = {};
            while (nextReport <= runner.runTime()) nextReport += reportEvery;
        }
    }
    std::printf("soak: %.1f h of game time in %ld loops of whole orders (%d coins each): %s\n",
                runner.runTime() / 3600.0, loops, coinsPerLoop,
                !paid  ? "STOPPED"
                : flat ? "counts and memory flat"
                       : "NOT FLAT");
    return paid && flat ? 0 : 1;
}
