/*
 * Carries out a command line and turns the outcome into an exit code. Help, version and the scene
 * list are answered at once; other runs, the self-played order included, go through runHeadless,
 * which wraps run and catches its exceptions. There the replay script, the content folder and the
 * start scene are checked in that order before a backend is built, and then the stage's drive or
 * the plain runner plays the game. Log and dump lines go to one stream and messages to the other,
 * so the two can be redirected apart.
 */
#include "run/CommandLineRun.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "headless/HeadlessBackend.h"
#include "run/HeadlessOptions.h"
#include "run/HeadlessRunner.h"
#include "run/LogPrinter.h"
#include "run/ObjectDump.h"
#include "run/ReplayPlayer.h"
#include "run/ReplayScript.h"
#include "platform/Engine.h"
#include "platform/services/PrefStore.h"
#include "platform/text/Translate.h"

namespace headless {

namespace {

constexpr const char* kProgram = "tinybistro: ";

// The separator goes in front of a name once the list holds text, so {"A", "B"} with ", " gives
// "A, B" and no names give an empty text.
std::string joined(const std::vector<std::string>& names, const char* between) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : between) + name;
    return list;
}

// An explicit --until wins even when it cuts the replay short. Otherwise a script sets the length:
// with the 2 s that the help text names, one ending at 30 s runs until 32 s.
double runLength(const HeadlessOptions& options, const std::optional<ReplayScript>& script) {
    if (options.until) return *options.until;
    if (script) return script->endTime() + kRunAfterReplaySeconds;
    return kRunWithoutReplaySeconds;
}

// A function of our own to hand over, since the standard does not promise that the address of
// std::getenv may be taken. It gives null for a variable that is not set.
const char* environment(const char* name) { return std::getenv(name); }

}  // namespace

// Needs an engine whose preferences can already be read, because the saved choice takes part in
// the decision. The system language stays null unless the options ask to follow it.
void startLanguage(const HeadlessOptions& options, engine::Engine& engine, std::ostream& err) {
    const engine::Language* system =
        options.followSystemLanguage ? engine::languageFromEnvironment(environment) : nullptr;
    engine::setSystemLanguage(system);
    const engine::Language& language =
        engine::startingLanguage(options.lang, engine.prefs().getInt(engine::kLanguagePrefKey, 0), system);
    // An unreadable catalogue is reported but does not stop the run.
    std::string problem;
    engine::useLanguage(language, options.contentDir, problem);
    if (!problem.empty()) err << kProgram << problem << '\n';
}

namespace {

int run(const HeadlessOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err,
        const RunStage& stage) {
    std::optional<ReplayScript> script;
    if (options.replay) {
        // Read before anything is started, so that kExitBadArguments keeps its meaning that
        // nothing ran.
        ReplayParse parsed = loadReplayScript(*options.replay);
        if (!parsed.ok()) {
            err << kProgram << parsed.error << '\n';
            return kExitBadArguments;
        }
        script = std::move(parsed.script);
    }
    if (options.contentDir.empty()) {
        err << kProgram
            << (game.contentNotFound.empty() ? "no content folder: give one with --content DIR" : game.contentNotFound)
            << '\n';
        return kExitNotStarted;
    }
    std::error_code ec;
    // With an error code passed in, is_directory answers false instead of throwing, so a folder
    // that cannot be examined gets the same message as a missing one.
    if (const auto scenes = options.contentDir / "scenes"; !std::filesystem::is_directory(scenes, ec)) {
        err << kProgram << "no scenes folder at " << scenes.string() << '\n';
        return kExitNotStarted;
    }
    const std::string scene = startScene(options, game);
    if (scene.empty()) {
        err << kProgram << "no scene to start: the build order is empty and --scene was not given\n";
        return kExitNotStarted;
    }

    // Declared first so that lines written while the game shuts down are printed too.
    std::optional<LogPrinter> printer;
    if (options.log) printer.emplace(out);
    // Lives outside the block below: the text is taken while the scene exists and printed after
    // the backend is gone.
    std::string dump;
    int code = kExitDone;
    {
        // The backend lives only inside this block. The player and the runner are declared after
        // it and therefore destroyed before it, which keeps the runner's references valid to the
        // end.
        BackendSettings settings;
        settings.seed = options.seed;
        settings.contentDir = options.contentDir;
        settings.buildList = game.buildList;
        settings.prefsFile = options.prefs;
        settings.offline = options.offline;
        settings.platform = options.platform.value_or(engine::PlatformKind::Headless);
        settings.videos = options.videos;
        // Lost progress is told even without --log.
        settings.prefsProblem = [&err, &stage](const std::string& line) {
            err << kProgram << line << '\n';
            // Calling an empty std::function throws, and a stage need not set this one.
            if (stage.prefsProblem) stage.prefsProblem(line);
        };
        HeadlessBackend backend(settings);
        // Language and prepare come before loadScene, so objects that wake with the scene already
        // find the texts and whatever the stage has set up.
        startLanguage(options, backend.engine(), err);
        if (stage.prepare) stage.prepare(backend.engine());
        std::string error;
        if (!backend.loadScene(scene, error)) {
            err << kProgram << error << '\n';
            // The names help only when the scene is not among them; a listed scene that fails to
            // load has another problem, told by the line above.
            if (std::find(game.buildList.begin(), game.buildList.end(), scene) == game.buildList.end())
                err << kProgram << "the scenes there are: " << joined(game.buildList, ", ") << '\n';
            return kExitNotStarted;
        }
        const double until = runLength(options, script);  // before the player takes the script
        std::optional<ReplayPlayer> player;
        if (script) player.emplace(std::move(*script));
        HeadlessRunner runner(backend, options.step);
        runner.setReplay(player ? &*player : nullptr);
        // A drive takes over the whole play and chooses the exit code. The dump is still made
        // afterwards, whatever that code is.
        if (stage.drive) {
            code = stage.drive(backend, runner, player ? &*player : nullptr, until);
        } else {
            runner.runUntil(until);
        }
        if (options.dump) {
            std::ostringstream lines;
            dumpScene(backend.engine().scene(), lines);
            dump = lines.str();
        }
    }
    // After the shutdown lines, so that the dump is one block at the end.
    out << dump;
    out.flush();
    return code;
}

}  // namespace

std::string startScene(const HeadlessOptions& options, const GameSetup& game) {
    if (!options.scene.empty()) return options.scene;
    return game.buildList.empty() ? std::string() : game.buildList.front();
}

// An exception from run or from a stage callback unwinds the backend first and is then told here
// as kExitNotStarted. A dump not yet printed is lost with it.
int runHeadless(const HeadlessOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err,
                const RunStage& stage) {
    try {
        return run(options, game, out, err, stage);
    } catch (const std::exception& e) {
        err << kProgram << e.what() << '\n';
        return kExitNotStarted;
    }
}

// Options that don't choose what to play, such as --seed or --dump, don't prevent the short play
// and are carried over in the copy.
std::optional<HeadlessOptions> firstOrderRun(const HeadlessOptions& options) {
    if (!options.scene.empty() || options.replay || options.until || options.listScenes) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path script = options.contentDir / kFirstOrderReplay;
    // With an empty content folder the path would be relative to the working directory, and a file
    // of that name there must not be played.
    if (options.contentDir.empty() || !std::filesystem::is_regular_file(script, ec)) return std::nullopt;
    HeadlessOptions played = options;
    played.replay = script;
    played.log = true;
    // On preferences of its own: the play accepts the consent panel and earns
    // coins, which must not reach a player's file.
    played.prefs.reset();
    return played;
}

int playFirstOrder(const HeadlessOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err) {
    std::vector<std::string> scenes;
    std::optional<int> coinsBefore, coinsAfter;
    RunStage stage;
    // Fills the variables above through references, as the engine is gone once runHeadless returns
    // and the account is written after that.
    stage.drive = [&](HeadlessBackend& backend, HeadlessRunner& runner, ReplayPlayer*, double until) {
        engine::Engine& engine = backend.engine();
        // No reading when the game names no coin preference; a preference not yet stored counts as
        // 0.
        const auto coins = [&]() -> std::optional<int> {
            if (game.coinsPref.empty()) return std::nullopt;
            return engine.prefs().getInt(game.coinsPref, 0);
        };
        coinsBefore = coins();
        // Goes one step at a time to notice each change of scene. Only a name that differs from
        // the last is added, so A, A, B, A is told as A > B > A. The minimum keeps the target from
        // passing the end, and the loop stops when a call returns 0.
        do {
            if (scenes.empty() || scenes.back() != engine.sceneName()) scenes.push_back(engine.sceneName());
        } while (runner.runUntil(std::min(until, runner.runTime() + options.step)) > 0);
        coinsAfter = coins();
        return kExitDone;
    };
    const int code = runHeadless(options, game, out, err, stage);
    // A run that failed has already said why, so no account follows.
    if (code != kExitDone) return code;
    // Said as it went: a play that earned nothing is no whole order.
    const bool paid = coinsBefore && coinsAfter && *coinsAfter > *coinsBefore;
    // Coins going from 100 to 120 count as a whole order; 100 to 100, or no reading, gives the
    // weaker wording.
    err << kProgram << (paid ? "that was one whole order, played" : "the game played") << " by itself from the start "
        << "through the scenes " << joined(scenes, " > ");
    if (coinsBefore && coinsAfter) err << "; the coins went from " << *coinsBefore << " to " << *coinsAfter;
    err << '\n';
    return code;
}

int runCommandLine(const std::vector<std::string>& args, const GameSetup& game, std::ostream& out, std::ostream& err) {
    const CommandLine command = parseCommandLine(args, game.defaultContentDir);
    switch (command.mode) {
        case CommandLine::Mode::Help:
            out << usageText();
            return kExitDone;
        case CommandLine::Mode::Version:
            out << versionText();
            return kExitDone;
        case CommandLine::Mode::Error:
            err << kProgram << command.error << " (see tinybistro --help)\n";
            return kExitBadArguments;
        case CommandLine::Mode::Run:
            break;
    }
    // Answered before any content is looked for, so listing works without a content folder.
    if (command.options.listScenes) {
        // For tools that drive every scene, such as the monkey.
        for (const auto& scene : game.buildList) out << scene << '\n';
        return kExitDone;
    }
    // The hint on how to play follows only a short play that succeeded; after a failure it would
    // bury the error message.
    if (const auto firstOrder = firstOrderRun(command.options)) {
        const int code = playFirstOrder(*firstOrder, game, out, err);
        if (code == kExitDone) err << kProgram << kHowToPlay;
        return code;
    }
    return runHeadless(command.options, game, out, err);
}

}  // namespace headless
