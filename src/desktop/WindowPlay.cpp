#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "desktop/DesktopRuns.h"
#include "desktop/DesktopServices.h"
#include "desktop/GameWindow.h"
#include "desktop/GrownUpsNotice.h"
#include "desktop/InputRecorder.h"
#include "desktop/LogFile.h"
#include "desktop/PlayLoop.h"
#include "desktop/RunSupport.h"
#include "desktop/SceneRenderer.h"
#include "desktop/VideoSession.h"
#include "headless/HeadlessBackend.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/DebugLog.h"
#include "platform/render/GameArea.h"
#include "platform/services/FilePrefStore.h"

#ifdef TB_DESKTOP_AUDIO
#include "desktop/audio/OpenDesktopAudio.h"
#endif

namespace desktop {

namespace {

// A frame's real seconds as the game sees them: a stall (a dragged window, a
// debugger) counts as one long frame, not as a jump over the game.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 0.1;
constexpr double kFirstFrame = 1.0 / 60.0;
// Frames are paced by the screen's refresh; where presenting does not wait
// for it (or a driver says it does and does not), by waiting ourselves.
constexpr double kUnpacedFrame = 1.0 / 60.0;
constexpr double kFastestFrame = 1.0 / 240.0;
// While the window is away nobody looks: a few frames a second do.
constexpr double kAwayFrame = 0.05;

struct WindowParts {
    GameWindow& window;
    SceneRenderer& renderer;
    DesktopServices& services;
    GrownUpsNotice& notice;
};

int loopUntilQuit(WindowParts parts, PlayLoop& loop, engine::Engine& engine) {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto secondsSince = [&](Uint64 start) {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    };
    const bool pacedByScreen = parts.window.waitsForRefresh();
    const double shortest = pacedByScreen ? kFastestFrame : kUnpacedFrame;
    const std::string& why = parts.window.softwareReason();
    engine::debugLog().write(std::string("window: drawing with the ") + parts.window.rendererName() + " renderer" +
                             (why.empty() ? "" : " (" + why + ")") + (pacedByScreen ? ", paced by the screen" : ", paced at 60 frames a second"));
    Uint64 last = SDL_GetPerformanceCounter();
    double frame = kFirstFrame;
    while (!parts.services.quitRequested()) {
        parts.window.setFullScreen(parts.services.fullScreen());
        const engine::Vec2 output = parts.window.outputSize();
        const engine::GameArea area = engine::GameArea::fit(output.x, output.y);
        parts.services.setOrientation(output.x >= output.y ? engine::Orientation::Landscape
                                                           : engine::Orientation::Portrait);
        loop.setLayout(area, output, parts.window.windowSize());
        SDL_Event event;
        while (SDL_PollEvent(&event)) loop.handle(event);
        if (parts.services.quitRequested()) break;
        loop.step(frame);
        parts.renderer.setSoftwareTarget(parts.window.softwareSurface());
        parts.renderer.setNotice(parts.notice.step(frame));
        parts.renderer.draw(engine, area);
        SDL_RenderPresent(parts.window.renderer());
        const double spent = secondsSince(last), wanted = loop.away() ? kAwayFrame : shortest;
        if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000));
        const Uint64 now = SDL_GetPerformanceCounter();
        frame = std::clamp(static_cast<double>(now - last) / frequency, kShortestFrame, kLongestFrame);
        last = now;
    }
    loop.finish();
    return headless::kExitDone;
}

// What the recording says on top: how to play it again, starting from what
// this session started from.
std::string replayHint(const headless::HeadlessOptions& run, const headless::GameSetup& game,
                       const std::filesystem::path& file, const std::optional<std::filesystem::path>& prefsCopy) {
    std::string command =
        "tinybistro --headless --scene \"" + headless::startScene(run, game) + "\" --seed " + std::to_string(run.seed);
    if (run.contentDir != game.defaultContentDir) command += " --content \"" + run.contentDir.string() + "\"";
    if (prefsCopy) command += " --prefs \"" + prefsCopy->string() + "\"";
    command += " --replay \"" + file.string() + "\" --log";
    std::string hint = "Tiny Bistro input, recorded in the window. Play it again with\n" + command;
    if (prefsCopy)
        hint += "\n(the preferences file is the session's starting one; the replay changes it, so copy it first)";
    return hint;
}

// The preferences as the session found them, beside the recording, so that a
// replay can start from them; nothing when there were none (the defaults).
std::optional<std::filesystem::path> copyStartingPrefs(const std::optional<std::filesystem::path>& prefs,
                                                       const std::filesystem::path& record, std::ostream& err) {
    std::error_code ec;
    if (!prefs || !std::filesystem::is_regular_file(*prefs, ec)) return std::nullopt;
    std::filesystem::path copy = record;
    copy += ".prefs.txt";
    std::filesystem::copy_file(*prefs, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        err << kProgram << "cannot copy the preferences to " << copy.string() << " (" << ec.message()
            << "); a replay of the recording starts from the defaults\n";
        return std::nullopt;
    }
    return copy;
}

// Where no window can open the game still runs, with its log on the terminal, and says what it did and how to
// play with a display.
int playHeadlessInstead(headless::HeadlessOptions run, const headless::GameSetup& game, const std::string& why,
                        bool recording, std::ostream& out, std::ostream& err) {
    run.log = true;
    err << kProgram << why << "; running the headless game instead (--headless --log)\n";
    if (recording) err << kProgram << "--record needs the window: nothing is recorded\n";
    if (const auto firstOrder = headless::firstOrderRun(run)) {
        const int code = headless::playFirstOrder(*firstOrder, game, out, err);
        if (code == headless::kExitDone) err << kProgram << headless::kHowToPlay;
        return code;
    }
    const int code = headless::runHeadless(run, game, out, err);
    if (code != headless::kExitDone) return code;
    err << kProgram << "the headless game ran from the scene \"" << headless::startScene(run, game)
        << "\" and stopped (its log is above); without a display nothing can be shown.\n"
        << kProgram << headless::kHowToPlay;
    return code;
}

}  // namespace

int playInWindow(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err) {
    headless::HeadlessOptions run = options.run;
    // A player's window speaks the system's language; stills and replays stay the same everywhere.
    run.followSystemLanguage = true;
    std::string noWindow = missingDisplay();
    std::optional<VideoSession> video;
    if (noWindow.empty()) {
        video.emplace();
        if (!video->ok()) noWindow = "no window can open (" + video->error() + ")";
    }
    if (!noWindow.empty()) {
        video.reset();
        return playHeadlessInstead(run, game, noWindow, options.record.has_value(), out, err);
    }

    std::ofstream recordFile;
    if (options.record) {
        recordFile.open(*options.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            err << kProgram << "cannot write the record file " << options.record->string() << '\n';
            return headless::kExitBadArguments;
        }
    }
    if (!run.prefs) {
        if (auto path = engine::FilePrefStore::defaultPath(); !path.empty()) run.prefs = std::move(path);
    }
    // Before the game opens them: a replay starts where this session starts.
    std::optional<std::filesystem::path> prefsCopy;
    if (options.record) prefsCopy = copyStartingPrefs(run.prefs, *options.record, err);
    const FontFiles fonts = fontFilesOrWarn(err);
    // The grown-ups' log: in a file always, on the terminal with --log.
    const std::filesystem::path logPath = LogFile::defaultPath();
    const LogFile logFile(logPath, err);
    if (logFile.ok() && !run.log)
        err << kProgram << "the game's log is in " << logPath.string() << " (--log prints it here too)\n";
    std::string soundOff;

    DesktopServices* services = nullptr;
    GrownUpsNotice notice;
    headless::RunStage stage;
    stage.prefsProblem = [&notice](const std::string& line) { notice.raise(line); };
    stage.prepare = [&](engine::Engine& engine) {
        auto app =
            std::make_unique<DesktopServices>(run.offline, run.platform.value_or(engine::PlatformKind::Desktop));
        app->setFullScreen(options.fullScreen);
        services = app.get();
        engine.setApp(std::move(app));
        const engine::GameArea area =
            engine::GameArea::fit(static_cast<float>(options.size.width), static_cast<float>(options.size.height));
        engine.setScreenSize(area.size());
#ifdef TB_DESKTOP_AUDIO
        // In place of the headless backend's silent one, whose accessor the window never uses.
        engine.audio().setBackend(openDesktopAudio(run.contentDir / "sounds", soundOff));
        if (!soundOff.empty() && !run.log) err << kProgram << soundOff << '\n';
#endif
    };
    stage.drive = [&](headless::HeadlessBackend& backend, headless::HeadlessRunner&, headless::ReplayPlayer* replay,
                      double) {
        GameWindow window(options.size, options.fullScreen);
        if (!window.ok()) {
            err << kProgram << window.error() << '\n';
            return headless::kExitNotStarted;
        }
        SceneRenderer renderer(window.renderer(), run.contentDir / "art", fonts);
        std::optional<InputRecorder> recorder;
        if (recordFile.is_open()) recorder.emplace(recordFile, replayHint(run, game, *options.record, prefsCopy));
        PlayLoop loop(backend.engine(), replay, recorder ? &*recorder : nullptr);
        const int code = loopUntilQuit({window, renderer, *services, notice}, loop, backend.engine());
        // Links the player opened should not be left as zombies behind us.
        services->waitForOpeners(std::chrono::milliseconds(200));
        return code;
    };
    return headless::runHeadless(run, game, out, err, stage);
}

}  // namespace desktop
