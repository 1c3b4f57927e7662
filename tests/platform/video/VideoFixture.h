#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/video/HouseVideoStage.h"
#include "platform/video/VideoNetworks.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"
#include "support/TextScenes.h"

namespace video_test {

inline constexpr double kFrame = 1.0 / 60.0;

// A house video of 3 s whose button comes at 1 s, and a cue that moves its
// chef 2 units right between 0.5 and 1 s.
inline constexpr const char* kShortVideo = R"({"objects": [
    {"name": "Video Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Player", "components": [{"type": "HouseVideoPlayer", "length": 3, "buttonAfter": 1,
        "progress": "Ring", "button": "Button", "closePicture": "video/close", "skipPicture": "video/skip"}]},
    {"name": "Ring", "components": [{"type": "FilledImage", "fillMethod": 2}]},
    {"name": "Button", "position": [7, 4], "components": [
        {"type": "Sprite", "picture": "video/close"},
        {"type": "BoxCollider", "size": [1.4, 1.4, 0.2]},
        {"type": "SoundSource", "playOnAwake": false},
        {"type": "StageButton", "target": "Player", "message": "leave", "pressSound": "tap"}]},
    {"name": "Music", "components": [{"type": "SoundSource", "clip": "video-music", "loop": true}]},
    {"name": "Director", "components": [
        {"type": "TimedCue", "at": 0.5, "target": "Chef", "action": 0, "to": [2, 0], "time": 0.5, "ease": "linear"}]},
    {"name": "Chef"}
]})";

// The game underneath: a camera, a tune of one second (the silent backend's
// length for a sound it does not know), and a pad under the whole screen.
inline constexpr const char* kHall = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Radio", "components": [{"type": "SoundSource", "clip": "music"}]},
    {"name": "Pad", "components": [{"type": "BoxCollider", "size": [20, 12, 0.2]}]}
]})";

// A game engine on its hall with the short house video among its scenes.
struct VideoGame {
    VideoGame() {
        scenes.add("Hall", kHall);
        scenes.add(engine::HouseVideoStage::kSceneName, kShortVideo);
        eng.setSceneSource(&scenes);
        eng.loadSceneNow("Hall");
        eng.step(kFrame);
    }

    engine::HouseVideoStage& stage() { return eng.videos().stage(); }
    engine::Engine& video() { return *stage().videoEngine(); }

    void stepSeconds(double seconds) { engine::testkit::stepSeconds(eng, seconds); }

    // A finger taps the video's button where it shows, or where it would show.
    void tapVideoButton() {
        engine::Engine& v = video();
        const engine::Vec3 at = v.scene().findAny("Button")->position();
        const engine::Vec3 screen = v.mainCamera()->worldToScreenPoint(at);
        eng.input().touchDown(0, {screen.x, screen.y});
        engine::testkit::stepFrames(eng, 3);
        eng.input().touchUp(0, {screen.x, screen.y});
        engine::testkit::stepFrames(eng, 2);
    }

    engine::testkit::LogCapture log;
    engine::testkit::TextScenes scenes;
    engine::Engine eng;
};

// Each event by name as its handler ran, and whether that was on the thread
// that made the record (the test's main thread).
struct EventRecord {
    std::vector<std::string> names;
    std::vector<bool> onMainThread;
    std::thread::id main = std::this_thread::get_id();

    auto note(std::string name) {
        return [this, name](auto&&...) {
            names.push_back(name);
            onMainThread.push_back(std::this_thread::get_id() == main);
        };
    }
};

}  // namespace video_test
