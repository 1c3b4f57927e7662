#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/services/AppServices.h"
#include "platform/video/VideoNetworks.h"

namespace engine {
class SilentAudioBackend;
}

namespace headless {

struct BackendSettings {
    std::uint64_t seed = 1;
    std::filesystem::path contentDir;  // scenes/ and sounds/ inside
    std::vector<std::string> buildList;
    std::optional<std::filesystem::path> prefsFile;  // none: in memory
    bool offline = false;
    engine::PlatformKind platform = engine::PlatformKind::Headless;
    engine::VideoNetworks::Settings videos;
    // Where a refused preference file or a failed save is reported besides
    // the debug log; empty: the error stream.
    std::function<void(const std::string&)> prefsProblem;
};

// The game without a window or a sound device: an engine with the content's
// scenes, silent audio that still keeps clip lengths, and app services that
// open nothing. Time only moves when step is called.
class HeadlessBackend {
public:
    // Scenes from contentDir/scenes.
    explicit HeadlessBackend(const BackendSettings& settings);
    // Scenes from elsewhere, e.g. built by a test.
    HeadlessBackend(const BackendSettings& settings, std::unique_ptr<engine::SceneSource> scenes);
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    engine::Engine& engine() { return m_engine; }
    engine::SilentAudioBackend& audio() { return *m_audio; }

    // Loads at once; on failure says why in error.
    bool loadScene(std::string_view name, std::string& error);
    // Reads a scene's file ahead of its load, where the scenes' source can.
    void readSceneAhead(std::string_view name) { m_scenes->readAhead(name); }
    void step(double seconds) { m_engine.step(seconds); }
    bool quitRequested();

private:
    std::unique_ptr<engine::SceneSource> m_scenes;  // outlives the engine that points at it
    engine::Engine m_engine;
    engine::SilentAudioBackend* m_audio = nullptr;
};

}  // namespace headless
