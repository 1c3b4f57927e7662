/*
 * Owns one game's services and drives them a frame at a time through step(), which advances the
 * clock, runs work posted by other threads and gives the frame to either the overlay or the scene.
 * Engines that aren't nested stack up through g_current and m_previous: a new one takes over
 * current() and the debug log, and its destructor hands both back. loadScene() only notes a name;
 * the end of a scene frame passes it to switchScene().
 */
#include "platform/Engine.h"

#include "platform/audio/Audio.h"
#include "platform/core/DebugLog.h"
#include "platform/gate/GatedAppServices.h"
#include "platform/gate/LinkGate.h"
#include "platform/input/Input.h"
#include "platform/notice/PlatformBridge.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/services/LogText.h"
#include "platform/services/MemoryPrefStore.h"
#include "platform/services/RecordingAppServices.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/tween/TweenSystem.h"
#include "platform/video/VideoNetworks.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : Engine(Config{}) {}

// Members are built in the order the header declares them, so the gate finds its overlay and the
// app services find their gate. m_previous reads g_current before the body replaces it.
Engine::Engine(Config config)
    : m_config(config),
      m_random(config.seed),
      m_mainThread(std::make_unique<MainThreadQueue>()),
      m_routines(std::make_unique<RoutineScheduler>()),
      m_invokes(std::make_unique<InvokeScheduler>()),
      m_tweens(std::make_unique<TweenSystem>()),
      m_physics(std::make_unique<Physics>()),
      m_input(std::make_unique<Input>()),
      m_audio(std::make_unique<Audio>()),
      m_prefs(std::make_unique<MemoryPrefStore>()),
      m_overlay(std::make_unique<OverlayStage>(*this)),
      m_gate(std::make_unique<LinkGate>(*this, *m_overlay)),
      m_app(std::make_unique<GatedAppServices>(std::make_unique<RecordingAppServices>(), *m_gate)),
      m_videos(std::make_unique<VideoNetworks>(*this, *m_mainThread)),
      m_bridge(std::make_unique<PlatformBridge>(*m_mainThread, [this] { return m_time.realTime; })),
      m_previous(config.nested ? nullptr : g_current) {
    if (!config.nested) {
        g_current = this;
        takeLog(*this);
    }
    m_scene = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    // Objects first: their last hooks still reach the other services.
    m_scene.reset();
    m_routines->stopEverything();
    // An overlay goes while the sound it plays through is still there, and
    // tells nobody: those waiting for its end may be gone already. Threads
    // that hand work to this engine stop before it goes.
    m_overlay->discard();
    m_videos.reset();
    m_bridge.reset();
    if (m_config.nested) return;
    g_current = m_previous;
    if (g_current) {
        takeLog(*g_current);
    } else {
        // The log still holds callbacks into this engine; with no engine to take over, they are
        // cleared before its clock and queue go.
        debugLog().setClock({});
        debugLog().setHandOff(std::this_thread::get_id(), {});
    }
}

// The log keeps a bare reference and pointer into the owner, so the destructor has to replace
// them. A line handed off waits in the owner's queue until it is drained.
void Engine::takeLog(Engine& owner) {
    debugLog().setClock([&owner] { return owner.m_time.gameTime; });
    MainThreadQueue* queue = owner.m_mainThread.get();
    debugLog().setHandOff(queue->mainThread(), [queue](std::string line) {
        queue->post([line = std::move(line)] { debugLog().write(line); });
    });
}

// The idle engine is made once and never deleted. Its constructor sets g_current, so later calls
// return it from the last line, and an engine opened after it hands back to it.
Engine& Engine::current() {
    if (!g_current) {
        // Game code outside any running game: give it a quiet one.
        static Engine* idle = new Engine();
        return *idle;
    }
    return *g_current;
}

void Engine::setPrefs(std::unique_ptr<PrefStore> prefs) { m_prefs = std::move(prefs); }

AppServices& Engine::app() { return *m_app; }

void Engine::setApp(std::unique_ptr<AppServices> app) {
    m_app = std::make_unique<GatedAppServices>(std::move(app), *m_gate);
}

// Without a source every name is unknown. A true answer also means m_source is set, which
// switchScene() relies on.
bool Engine::knowsScene(std::string_view name) const {
    if (m_source && m_source->contains(name)) return true;
    debugLog().write("Scene \"" + logSafe(name) + "\" couldn't be loaded: it is not in the build list");
    return false;
}

// Of several loads in one frame the last known name wins; an unknown one leaves the earlier
// request standing.
void Engine::loadScene(std::string_view name) {
    if (!knowsScene(name)) return;
    m_pendingScene = std::string(name);
    m_hasPendingScene = true;
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        debugLog().write("Scene at build position " + std::to_string(buildIndex) +
                         " couldn't be loaded: the build list has " + std::to_string(m_buildList.size()));
        return;
    }
    loadScene(m_buildList[static_cast<std::size_t>(buildIndex)]);
}

bool Engine::loadSceneNow(std::string_view name) {
    if (!knowsScene(name)) return false;
    return switchScene(std::string(name));
}

bool Engine::switchScene(std::string name) {
    // A load asked for earlier in the frame gives way to this one.
    m_hasPendingScene = false;
    m_pendingScene.clear();
    // The new objects are built aside first: a content error keeps the old scene.
    std::string error;
    m_scene->beginBatch();
    if (!m_source->build(name, *m_scene, error)) {
        m_scene->discardBatch();
        debugLog().write("Scene \"" + logSafe(name) + "\" couldn't be loaded: " + error);
        return false;
    }
    m_scene->clearForLoad();
    m_bridge->dropWaitingToasts(m_time.realTime);
    // Set before the batch closes, so whatever endBatch() sets going reads the new name.
    m_sceneName = name;
    m_scene->endBatch();
    return true;
}

Camera* Engine::mainCamera() {
    Camera* found = nullptr;
    m_scene->findFirst([&found](Object& o) {
        if (!o.activeInHierarchy() || !o.compareTag("MainCamera")) return false;
        auto* camera = o.findComponent<Camera>();
        // A tagged object whose camera is missing or disabled doesn't end the search.
        if (camera && camera->isActiveAndEnabled()) found = camera;
        return found != nullptr;
    });
    return found;
}

void Engine::step(double realSeconds) {
    // An overlay holds the game: its game time stands still.
    m_time.advance(realSeconds, m_overlay->showing());
    m_videos->update(realSeconds);
    m_mainThread->drain();
    // Asked again, as the videos and the drained work just above may have opened or closed an
    // overlay.
    if (m_overlay->showing())
        m_overlay->step(realSeconds);
    else
        stepScene();
    // Outside the branch, so the audio clock gets its real seconds under an overlay too.
    m_audio->backend().update(realSeconds);
}

void Engine::stepScene() {
    m_routines->setClock({m_time.gameTime, m_time.realTime, m_time.frame});
    m_tweens->setFrame(m_time.frame);

    m_input->beginFrame(m_screenSize);
    m_input->dispatchPointer(*this);
    m_physics->step();
    m_scene->runStarts();
    m_scene->runUpdates();
    m_routines->resumeDue();
    m_invokes->runDue(m_time.gameTime);
    m_tweens->update(m_time.deltaTime);
    m_scene->processDestroys(m_time.gameTime);
    // Done last, so a load asked for in any step above removes no objects while that step runs.
    // The name moves into the parameter before switchScene() clears m_pendingScene.
    if (m_hasPendingScene) switchScene(std::move(m_pendingScene));
}

}  // namespace engine
