#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run/HeadlessOptions.h"

namespace engine {
class Engine;
}

namespace headless {

// What the game binary knows about the game it runs.
struct GameSetup {
    std::vector<std::string> buildList;
    // Empty when none was found; contentNotFound then says where it was looked for.
    std::filesystem::path defaultContentDir;
    std::string contentNotFound = {};
    // The preference that holds the player's coins, for the account of a short play; empty: none.
    std::string coinsPref = {};
};

// The scene a run starts in: --scene, else the build order's first; empty when there is neither.
std::string startScene(const HeadlessOptions& options, const GameSetup& game);

inline constexpr int kExitDone = 0;
// No scenes folder, the start scene missing or broken, or an error that stopped the run.
inline constexpr int kExitNotStarted = 1;
// Bad command line or replay script; nothing ran.
inline constexpr int kExitBadArguments = 2;

// `tinybistro --headless ...` and `tinybistro --help`: args excludes the
// program name. Log and dump lines go to out, messages to err; returns the
// exit code.
int runCommandLine(const std::vector<std::string>& args, const GameSetup& game, std::ostream& out, std::ostream& err);

class HeadlessBackend;
class HeadlessRunner;
class ReplayPlayer;

// How a run started by runHeadless goes on. Both may be empty.
struct RunStage {
    // Before the start scene loads, e.g. to give the engine a screen size.
    std::function<void(engine::Engine&)> prepare;
    // Plays the started game and returns the exit code; replay is null
    // without --replay (the runner already has it). Empty: the runner runs
    // until `until`, then the dump is printed if asked for.
    std::function<int(HeadlessBackend&, HeadlessRunner&, ReplayPlayer* replay, double until)> drive;
    // Also told each preference problem that goes to the error stream, e.g.
    // to show a window's notice.
    std::function<void(const std::string&)> prefsProblem;
};

// Shows the texts in the run's language (HeadlessOptions::lang), read from
// its content; a catalogue that cannot be read is said on err.
void startLanguage(const HeadlessOptions& options, engine::Engine& engine, std::ostream& err);

// A run of parsed options, as --headless does it: the replay script read, the
// content checked, the start scene loaded, the log printed with --log; then
// stage goes on. Backends with a window or a screenshot to make build on it.
int runHeadless(const HeadlessOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err,
                const RunStage& stage = {});

// The game's own short play, in the content folder: from the start through one whole order.
inline constexpr const char* kFirstOrderReplay = "replays/first-order.txt";

// What to do to play for real, after a run that could show nothing.
inline constexpr const char* kHowToPlay =
    "to play, start tinybistro where a display is (in a desktop session, or from one over ssh -X), "
    "or play it in a browser: ./scripts/web in the sources builds the browser version (see README.md)\n";

// A run with nothing to do (no scene, replay or run length given) plays that
// order by itself with its log, on preferences in memory, where the content
// has it: the options for that, else none.
std::optional<HeadlessOptions> firstOrderRun(const HeadlessOptions& options);
// Plays it, then tells err what happened: the scenes it went through and the coins.
int playFirstOrder(const HeadlessOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err);

}  // namespace headless
