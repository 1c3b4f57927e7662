/*
 * Assembles an engine that needs neither a window nor a sound device, and forwards the few calls a
 * runner makes on it. The constructor hands the scene source, preferences, app services, video
 * settings and audio to m_engine, so all of it is in place before loadScene can be called. Loading
 * and quitting are then plain calls into that engine, with load failures turned into text for the
 * caller.
 */
#include "headless/HeadlessBackend.h"

#include "headless/SoundLengths.h"
#include "platform/audio/Audio.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/core/DebugLog.h"
#include "platform/services/FilePrefStore.h"
#include "platform/services/RecordingAppServices.h"

namespace headless {

HeadlessBackend::HeadlessBackend(const BackendSettings& settings)
    : HeadlessBackend(settings, std::make_unique<engine::JsonSceneSource>(settings.contentDir / "scenes")) {}

HeadlessBackend::HeadlessBackend(const BackendSettings& settings, std::unique_ptr<engine::SceneSource> scenes)
    : m_scenes(std::move(scenes)), m_engine(engine::Engine::Config{settings.seed}) {
    m_engine.setSceneSource(m_scenes.get());
    m_engine.setBuildList(settings.buildList);
    // Without a file the engine's own store keeps them in memory.
    if (settings.prefsFile) {
        auto report = settings.prefsProblem ? settings.prefsProblem : engine::FilePrefStore::reportOnStderr;
        m_engine.setPrefs(std::make_unique<engine::FilePrefStore>(*settings.prefsFile, std::move(report)));
    }
    auto app = std::make_unique<engine::RecordingAppServices>();
    app->setPlatformKind(settings.platform);
    app->setInternetReachable(!settings.offline);
    m_engine.setApp(std::move(app));
    m_engine.videos().configure(settings.videos);
    auto audio = std::make_unique<engine::SilentAudioBackend>(SoundLengths(settings.contentDir / "sounds"));
    // The engine's audio takes ownership on the next line, so the plain pointer that audio() hands
    // out has to be taken before the move.
    m_audio = audio.get();
    m_engine.audio().setBackend(std::move(audio));
    m_engine.audio().setCopies(engine::RecipeCopies(settings.contentDir / "sounds"));
}

bool HeadlessBackend::loadScene(std::string_view name, std::string& error) {
    // The engine says why in the log; keep that line for the caller.
    std::string said;
    // The sink writes into a local, so it must be removed before this method returns. Each line
    // replaces the one before, so error gets the last line logged during the load.
    const int sink = engine::debugLog().addSink([&said](double, std::string_view line) { said = line; });
    const bool loaded = m_engine.loadSceneNow(name);
    engine::debugLog().removeSink(sink);
    if (!loaded) error = said.empty() ? "Scene \"" + std::string(name) + "\" couldn't be loaded" : said;
    return loaded;
}

bool HeadlessBackend::quitRequested() { return m_engine.app().quitRequested(); }

}  // namespace headless
