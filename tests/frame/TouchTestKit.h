#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"

namespace game::testing {

// The scene-file object of an orthographic main camera looking at the origin:
// 10 units high, so 72 pixels a unit on the engine's 1280 x 720 screen.
inline constexpr const char* kMainCameraJson =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5}]})";

// Where a world point shows on the screen, through the main camera.
inline engine::Vec2 screenOf(engine::Engine& eng, engine::Vec3 world) {
    const engine::Vec3 p = eng.mainCamera()->worldToScreenPoint(world);
    return {p.x, p.y};
}

// Every clip the silent audio backend was asked to play, in order.
inline std::vector<std::string> playedClips(engine::Engine& eng) {
    std::vector<std::string> clips;
    for (const auto& played : static_cast<engine::SilentAudioBackend&>(eng.audio().backend()).played())
        clips.push_back(played.clip);
    return clips;
}

}  // namespace game::testing
