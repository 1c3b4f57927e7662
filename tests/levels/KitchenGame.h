#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "frame/TouchTestKit.h"
#include "levels/ChildTouches.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/SoundObjectsJson.h"

namespace levels_test {

inline constexpr double kFrame = 1.0 / 60.0;

// Sounds just outside the ranges the levels draw from: they must never play.
inline std::string decoySoundsJson() {
    std::string objects;
    for (const char* name : {"random0", "random15", "v0", "v11"})
        objects += R"(, {"name": ")" + std::string(name) +
                   R"(", "components": [{"type": "SoundSource", "clip": "tap", "playOnAwake": false}]})";
    return objects;
}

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

// levelFrameObjectsJson with the bell under a spot (its tap wired to the
// level's OnClickNext), "taskcomplt" and the decoys. The bell spot and the
// bell's start are JSON points.
inline std::string kitchenFrameJson(const std::string& level, const std::string& bellSpot,
                                    const std::string& bellStart) {
    return R"(, {"name": "Bell Spot", "position": )" + bellSpot + R"(, "children": [
        {"name": "BellParent", "position": )" +
           bellStart + R"(, "components": [
          {"type": "BoxCollider", "size": [1.5, 1.5, 0.2]},
          {"type": "TapButton", "targetObject": ")" +
           level + R"(", "TouchUp": "OnClickNext"}], "children": [
            {"name": "mid", "components": [{"type": "Sprite"}]}]}]},
      {"name": "taskcomplt", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]})" +
           levelFrameObjectsJson() + decoySoundsJson();
}

// One game whose level scene is a miniature kitchen built from scene-file
// text and whose "Selection" is an empty room to come back to.
struct KitchenGame {
    KitchenGame(std::string sceneName, std::string sceneJson) : scene(std::move(sceneName)) {
        scenes.add(scene, [json = std::move(sceneJson), file = "scenes/" + scene + ".json"](engine::Scene& built) {
            std::string error;
            if (!engine::JsonSceneSource::buildFromText(json, file, built, error)) ADD_FAILURE() << error;
        });
        scenes.add("Selection", [](engine::Scene& built) { built.createObject("Hall"); });
        eng.setSceneSource(&scenes);
        eng.setBuildList({"Selection", scene});
    }

    // The level as the hall opens it: its start runs in the first frame.
    void open() {
        eng.loadSceneNow(scene);
        eng.step(kFrame);
    }

    // Inactive objects too.
    engine::Object& find(const std::string& name) { return *eng.scene().findAny(name); }
    double now() const { return eng.time().gameTime; }
    void stepSeconds(double seconds) {
        const double end = now() + seconds;
        while (now() < end - 1e-9) eng.step(kFrame);
    }
    // Steps until pred holds, at most limit seconds; the game time it first
    // held after a frame, or -1.
    double timeWhen(double limit, const std::function<bool()>& pred) {
        const double end = now() + limit;
        while (now() < end) {
            eng.step(kFrame);
            if (pred()) return now();
        }
        return -1;
    }

    // A child's tap on a world point, and a drag of the object to one.
    void tapAt(engine::Vec3 world) { levels_test::tapAt(eng, world); }
    double drag(
        engine::Object& what, engine::Vec3 to, const std::function<bool()>& landed = [] { return false; }) {
        return dragTo(eng, what, to, landed);
    }

    std::string scene;
    engine::testkit::FixtureScenes scenes;
    engine::Engine eng;
};

}  // namespace levels_test
