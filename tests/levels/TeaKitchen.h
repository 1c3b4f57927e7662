#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "frame/TeaTriggerFlags.h"
#include "frame/TouchTestKit.h"
#include "levels/Food1.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/SoundObjectsJson.h"

namespace levels_test {

inline constexpr double kFrame = 1.0 / 60.0;

// Grid buttons 2 units apart in a row, cup k standing for choice k.
inline std::string gridButtonsJson(int count) {
    std::string buttons;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) buttons += ", ";
        buttons += R"({"name": "Button)" + std::to_string(k) + R"(", "position": [)" + std::to_string(2 * k - 7) +
                   R"(, 0], "scale": [0, 0, 1], "components": [
              {"type": "BoxCollider", "size": [1.6, 1.6, 0.2]},
              {"type": "TapButton", "enabled": false, "targetObject": "Food1", "TouchUp": "SelectCup",
               "ObjectNumber": )" +
                   std::to_string(k) + "}]}";
    }
    return buttons;
}

// Sounds just outside the ranges the level draws from: they must never play.
inline std::string decoySoundsJson() {
    std::string objects;
    for (const char* name : {"random0", "random15", "v0", "v11"})
        objects += R"(, {"name": ")" + std::string(name) +
                   R"(", "components": [{"type": "SoundSource", "clip": "tap", "playOnAwake": false}]})";
    return objects;
}

// The tea kitchen in miniature: grid, cup, kettle with its switch, tea bag,
// the serving spot, the bell and every sound and particle the level names.
inline std::string teaKitchenJson(int gridButtons) {
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food1", "components": [{"type": "Food1",
        "CupBottom": ["b1", "b2", "b3", "b4", "b5", "b6"], "CupUpper": ["u1", "u2", "u3", "u4", "u5", "u6"],
        "Grid": "Grid", "ObjCupParent": "Cup", "ObjCattle": "Kettle", "ObjTeaBag": "Tea Bag",
        "ObjTeaBagCup": "Cup/teabagcup", "TransparentLayer": "Layer"}]},
      {"name": "Grid", "position": [0, -12, 0], "children": [)" +
           gridButtonsJson(gridButtons) + R"(]},
      {"name": "Layer", "active": false},
      {"name": "Cup", "tag": "tray", "position": [0, 9, 0], "components": [
        {"type": "Sprite", "sortOrder": 9},
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
        {"type": "Rigidbody"},
        {"type": "Food1TrrigerStay"},
        {"type": "Food1Trrigerhiting", "enabled": false}], "children": [
          {"name": "tea", "scale": [0.2, 0.2, 1], "components": [{"type": "Sprite"}], "children": [
            {"name": "brew", "components": [{"type": "Sprite", "color": [1, 1, 1, 0]}]}]},
          {"name": "Cup Back", "components": [{"type": "Sprite"}]},
          {"name": "Cup Front", "components": [{"type": "Sprite"}]},
          {"name": "teabagcup", "components": [{"type": "Sprite", "color": [1, 1, 1, 0]}]}]},
      {"name": "Kettle", "tag": "cattle", "position": [12, 0.71, 0], "components": [
        {"type": "Sprite", "sortOrder": 8},
        {"type": "BoxCollider", "size": [1.6, 1.6, 1]},
        {"type": "Rigidbody"}], "children": [
          {"name": "Pour", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
          {"name": "Boil", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]}]},
      {"name": "btnon", "position": [6, -3, -1], "components": [
        {"type": "Sprite"},
        {"type": "BoxCollider", "size": [1.2, 1.2, 0.2]},
        {"type": "TapButton", "enabled": false, "targetObject": "Food1", "TouchUp": "CattleOn"}]},
      {"name": "btnoff", "position": [6, -3, -1], "components": [{"type": "Sprite", "enabled": false}]},
      {"name": "Tea Bag", "tag": "teabag", "position": [6, 3, 0], "components": [
        {"type": "Sprite", "sortOrder": 8},
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "Rigidbody"}]},
      {"name": "Tray Spot", "position": [-4.4, -0.09, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
        {"type": "Rigidbody"},
        {"type": "Food1Trrigerhiting"},
        {"type": "Food1TrayHit"}]},
      {"name": "Bell Spot", "position": [4, -3, 0], "children": [
        {"name": "BellParent", "position": [0, 8, 0], "components": [
          {"type": "BoxCollider", "size": [1.5, 1.5, 0.2]},
          {"type": "TapButton", "targetObject": "Food1", "TouchUp": "OnClickNext"}], "children": [
            {"name": "mid", "components": [{"type": "Sprite"}]}]}]},
      {"name": "Counter", "position": [7, 4, 0], "components": [{"type": "TextLabel"},
        {"type": "ScoreHandling", "_refTemplate": "Coin", "_ScoreBar": "Counter", "_ParentObj": "Coin Layer"}]},
      {"name": "Coin", "position": [-30, 0, 0]},
      {"name": "Coin Layer"},
      {"name": "coins", "components": [{"type": "SoundSource", "clip": "coin", "playOnAwake": false}]},
      {"name": "item", "components": [{"type": "SoundSource", "clip": "pop", "playOnAwake": false}]},
      {"name": "show", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "hide", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "sceneend", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]},
      {"name": "cupsteam", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
      {"name": "taskcomplt", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]})" +
           engine::testkit::numberedSounds("random", 14, "yay") + engine::testkit::numberedSounds("v", 10, "pop") +
           decoySoundsJson() + "]}";
}

// One game whose "Food1" is the miniature kitchen and whose "Selection" is
// an empty room to come back to.
struct TeaGame {
    explicit TeaGame(int gridButtons = 6) {
        scenes.add("Food1", [gridButtons](engine::Scene& scene) {
            std::string error;
            if (!engine::JsonSceneSource::buildFromText(teaKitchenJson(gridButtons), "scenes/Food1.json", scene,
                                                        error)) {
                ADD_FAILURE() << error;
            }
        });
        scenes.add("Selection", [](engine::Scene& scene) { scene.createObject("Hall"); });
        eng.setSceneSource(&scenes);
        eng.setBuildList({"Selection", "Food1"});
    }

    // The level as the hall opens it: its start runs in the first frame.
    void open() {
        eng.loadSceneNow("Food1");
        eng.step(kFrame);
    }

    // Inactive objects too.
    engine::Object& find(const std::string& name) { return *eng.scene().findAny(name); }
    game::Food1& level() { return *game::Food1::instance; }
    double now() const { return eng.time().gameTime; }
    void stepSeconds(double seconds) {
        const double end = now() + seconds;
        while (now() < end - 1e-9) eng.step(kFrame);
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

    engine::testkit::FixtureScenes scenes;
    engine::Engine eng;
};

inline void resetLevelState() {
    game::GameManager::Instance().ActiveChars = 0;
    game::TeaTriggerFlags::TrrigerhitingMouseUp = false;
    game::TeaTriggerFlags::TrayHitMouseUp = false;
}

}  // namespace levels_test
