#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleCount.h"
#include "platform/scene/Ref.h"

namespace engine {

class Scene;
class RoutineScheduler;
class InvokeScheduler;
class TweenSystem;
class Physics;
class Input;
class Audio;
class PrefStore;
class AppServices;
class SceneSource;
class Camera;
class MainThreadQueue;
class VideoNetworks;
class PlatformBridge;
class OverlayStage;
class LinkGate;
class GatedAppServices;

// Where scenes come from: the content loader, or a test's own builder.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool contains(std::string_view name) const = 0;
    // Creates the scene's objects inside an open batch of scene; on a content
    // error returns false and says what is wrong in error.
    virtual bool build(std::string_view name, Scene& scene, std::string& error) = 0;
    // Does ahead, in spare time, what build(name) would spend on reading its
    // file; anything wrong is left for build to say.
    virtual void readAhead(std::string_view /*name*/) {}
};

// One running game. Steps a frame in a fixed order (docs/ENGINE.md):
// time, video networks, the main-thread queue, input, trigger contacts,
// starts and updates, routines, delayed calls, tweens, destruction, scene
// switch. While an overlay (a house video, the grown-ups gate) has the
// screen, its frame runs in place of the game's.
class Engine {
public:
    struct Config {
        std::uint64_t seed = 1;
        // An engine run inside another (the house video): it leaves the
        // current engine, the log's clock and the log's main thread alone.
        bool nested = false;
    };

    Engine();
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game code talks to; one at a time per process.
    static Engine& current();

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    ParticleCount& particles() { return m_particles; }
    Scene& scene() { return *m_scene; }
    RoutineScheduler& routines() { return *m_routines; }
    InvokeScheduler& invokes() { return *m_invokes; }
    TweenSystem& tweens() { return *m_tweens; }
    Physics& physics() { return *m_physics; }
    Input& input() { return *m_input; }
    Audio& audio() { return *m_audio; }
    PrefStore& prefs() { return *m_prefs; }
    void setPrefs(std::unique_ptr<PrefStore> prefs);
    // The backend's services, with the grown-ups gate in front of every link.
    AppServices& app();
    // The same services as the gate's own, for a link whose opening matters.
    GatedAppServices& gatedApp() { return *m_app; }
    void setApp(std::unique_ptr<AppServices> app);
    // What other threads hand to this engine's main thread.
    MainThreadQueue& mainThread() { return *m_mainThread; }
    VideoNetworks& videos() { return *m_videos; }
    PlatformBridge& bridge() { return *m_bridge; }
    // What takes the screen from the game for a while: a video, the gate.
    OverlayStage& overlay() { return *m_overlay; }
    LinkGate& linkGate() { return *m_gate; }

    // Scenes. A load takes effect at the end of the frame; an unknown name
    // writes one log line and keeps the current scene.
    void setSceneSource(SceneSource* source) { m_source = source; }
    SceneSource* sceneSource() const { return m_source; }
    void setBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return m_buildList; }
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Loads at once (start-up, tools); false and a log line on failure.
    bool loadSceneNow(std::string_view name);
    const std::string& sceneName() const { return m_sceneName; }

    // The camera tagged "MainCamera" that is active, if any.
    Camera* mainCamera();

    // The game area in pixels; cameras map it onto the world.
    Vec2 screenSize() const { return m_screenSize; }
    void setScreenSize(Vec2 size) { m_screenSize = size; }

    void step(double realSeconds);
    void setPaused(bool paused) { m_time.paused = paused; }

private:
    // Input to the scene switch: the game's own part of a frame.
    void stepScene();
    // The log's clock and its main thread become owner's.
    static void takeLog(Engine& owner);

    // Writes the "not in the build list" line when the name is unknown.
    bool knowsScene(std::string_view name) const;
    bool switchScene(std::string name);

    Config m_config;
    Time m_time;
    Random m_random;
    // Before the scene, whose emitters give theirs back as they go.
    ParticleCount m_particles;
    // Before everything that posts to it, so that it goes last.
    std::unique_ptr<MainThreadQueue> m_mainThread;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<InvokeScheduler> m_invokes;
    std::unique_ptr<TweenSystem> m_tweens;
    std::unique_ptr<Physics> m_physics;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<PrefStore> m_prefs;
    // After the audio: an overlay's sounds play through it to the end.
    std::unique_ptr<OverlayStage> m_overlay;
    std::unique_ptr<LinkGate> m_gate;
    std::unique_ptr<GatedAppServices> m_app;
    std::unique_ptr<VideoNetworks> m_videos;
    std::unique_ptr<PlatformBridge> m_bridge;
    SceneSource* m_source = nullptr;
    std::vector<std::string> m_buildList;
    std::string m_sceneName;
    std::string m_pendingScene;
    bool m_hasPendingScene = false;
    Vec2 m_screenSize = {1280, 720};
    Engine* m_previous = nullptr;
};

}  // namespace engine
