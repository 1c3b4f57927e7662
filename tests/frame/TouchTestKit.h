#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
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

// Moves finger 0 in a straight line from at to to, one step a frame over
// steps frames, calling afterFrame after each; at ends on to. A trigger sees
// the whole way.
template <class AfterFrame>
void slideFinger(engine::Engine& eng, engine::Vec2& at, engine::Vec2 to, int steps, AfterFrame&& afterFrame) {
    const engine::Vec2 from = at;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        at = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        eng.input().touchMove(0, at);
        eng.step(1.0 / 60.0);
        afterFrame();
    }
}

// Every clip the silent audio backend was asked to play, in order.
inline std::vector<std::string> playedClips(engine::Engine& eng) {
    std::vector<std::string> clips;
    for (const auto& played : static_cast<engine::SilentAudioBackend&>(eng.audio().backend()).played())
        clips.push_back(played.clip);
    return clips;
}

}  // namespace game::testing
