#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/SoundObjectsJson.h"

namespace levels_test {

inline constexpr double kFrame = 1.0 / 60.0;

// Choice buttons <name>1 .. <name>count for a level's grid, 2 units apart in
// a row from x = 2 + firstX, grown to nothing and switched off as a grid
// starts; button k calls the level's choice routine with k.
inline std::string choiceButtonsJson(int count, const std::string& name, int firstX, const std::string& level,
                                     const std::string& routine) {
    std::string buttons;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) buttons += ", ";
        buttons += R"({"name": ")" + name + std::to_string(k) + R"(", "position": [)" + std::to_string(2 * k + firstX) +
                   R"(, 0], "scale": [0, 0, 1], "components": [
              {"type": "BoxCollider", "size": [1.6, 1.6, 0.2]},
              {"type": "TapButton", "enabled": false, "targetObject": ")" +
                   level + R"(", "TouchUp": ")" + routine + R"(", "ObjectNumber": )" + std::to_string(k) + "}]}";
    }
    return buttons;
}

// What the frame needs in every level scene: the coin purse, the grid tick,
// the celebration, the cheers and the voices; led by a comma, so the text
// follows other objects.
inline std::string levelFrameObjectsJson() {
    return R"(,
      {"name": "Counter", "position": [7, 4, 0], "components": [{"type": "TextLabel"},
        {"type": "ScoreHandling", "_refTemplate": "Coin", "_ScoreBar": "Counter", "_ParentObj": "Coin Layer"}]},
      {"name": "Coin", "position": [-30, 0, 0]},
      {"name": "Coin Layer"},
      {"name": "coins", "components": [{"type": "SoundSource", "clip": "coin", "playOnAwake": false}]},
      {"name": "item", "components": [{"type": "SoundSource", "clip": "pop", "playOnAwake": false}]},
      {"name": "sceneend", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]})" +
           engine::testkit::numberedSounds("random", 14, "yay") + engine::testkit::numberedSounds("v", 10, "pop");
}

// One game whose cooking scene is a miniature kitchen written as scene-file
// text and whose "Selection" is an empty room to come back to, played with a
// child's touches on the simulated clock.
struct KitchenGame {
    KitchenGame(std::string levelScene, std::function<std::string()> sceneText) : sceneName(std::move(levelScene)) {
        scenes.add(sceneName, [file = "scenes/" + sceneName + ".json", sceneText](engine::Scene& scene) {
            std::string error;
            if (!engine::JsonSceneSource::buildFromText(sceneText(), file, scene, error)) ADD_FAILURE() << error;
        });
        scenes.add("Selection", [](engine::Scene& scene) { scene.createObject("Hall"); });
        eng.setSceneSource(&scenes);
        eng.setBuildList({"Selection", sceneName});
    }

    // The level as the hall opens it: its start runs in the first frame.
    void open() {
        eng.loadSceneNow(sceneName);
        eng.step(kFrame);
    }

    // Inactive objects too.
    engine::Object& find(const std::string& name) { return *eng.scene().findAny(name); }
    double now() const { return eng.time().gameTime; }
    void stepSeconds(double seconds) {
        const double end = now() + seconds;
        while (now() < end - 1e-9) eng.step(kFrame);
    }
    // Steps frame by frame until the predicate holds; the game time then, or -1.
    template <class Pred>
    double timeWhen(double limit, Pred pred) {
        const double end = now() + limit;
        while (now() < end) {
            eng.step(kFrame);
            if (pred()) return now();
        }
        return -1;
    }

    // A child's tap on a world point: down, a few frames, up, and the
    // button's pressed pause.
    void tapAt(engine::Vec3 world) {
        const engine::Vec2 at = game::testing::screenOf(eng, world);
        eng.input().touchDown(0, at);
        engine::testkit::stepFrames(eng, 3);
        eng.input().touchUp(0, at);
        engine::testkit::stepFrames(eng, 24);
    }
    // Presses on the object, slides to the world point in a few frames and
    // lifts there. Gives the game time of the first frame after which
    // landed() held (-1 if never).
    double drag(
        engine::Object& what, engine::Vec3 to, const std::function<bool()>& landed = [] { return false; }) {
        double landedAt = -1;
        auto frame = [&] {
            eng.step(kFrame);
            if (landedAt < 0 && landed()) landedAt = now();
        };
        engine::Vec2 at = game::testing::screenOf(eng, what.position());
        const engine::Vec2 end = game::testing::screenOf(eng, to);
        eng.input().touchDown(0, at);
        frame();
        game::testing::slideFinger(eng, at, end, 8, [&] {
            if (landedAt < 0 && landed()) landedAt = now();
        });
        eng.input().touchUp(0, at);
        frame();
        return landedAt;
    }

    std::string sceneName;
    engine::testkit::FixtureScenes scenes;
    engine::Engine eng;
};

}  // namespace levels_test
