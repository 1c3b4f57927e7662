/*
 * Builds a small tea kitchen as JSON text and wraps it in a game that tests can touch and step.
 * gridButtonsJson makes the row of cup buttons, teaKitchenJson sets it into the full scene, and
 * TeaGame hands that text to KitchenGame. The tests rely on the names, positions and child order
 * written here, so a change to the scene text can move what they tap or look up. resetLevelState
 * clears static state that outlives a single game, so it belongs both before and after a test.
 */
#pragma once

#include <string>

#include "frame/GameManager.h"
#include "frame/TeaTriggerFlags.h"
#include "levels/Food1.h"
#include "levels/KitchenGame.h"

namespace levels_test {

// Grid buttons 2 units apart in a row, cup k standing for choice k.
inline std::string gridButtonsJson(int count) {
    // The x of cup k is 2k - 7, so six cups lie at -5, -3, -1, 1, 3 and 5, evenly about the
    // middle. A count of 0 gives an empty text, which still makes a valid empty children list.
    std::string buttons;
    for (int k = 1; k <= count; ++k) {
        // The comma goes before every button but the first, since JSON allows none after the last.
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

// The tea kitchen in miniature: grid, cup, kettle with its switch, tea bag,
// the serving spot, the bell and every sound and particle the level names.
inline std::string teaKitchenJson(int gridButtons) {
    // The tap buttons written here start disabled, and btnoff lies exactly on btnon with its
    // sprite off. Pour has to stay the kettle's child 0 and Boil its child 1, because the tests
    // fetch them by index. The cup starts with Food1TrrigerStay on and Food1Trrigerhiting off.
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
      {"name": "show", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "hide", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "cupsteam", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]})" +
           kitchenFrameJson("Food1", "[4, -3, 0]", "[0, 8, 0]") + "]}";
}

// The tea kitchen as a game of its own.
struct TeaGame : KitchenGame {
    // Six buttons match the six entries in CupBottom and CupUpper.
    explicit TeaGame(int gridButtons = 6) : KitchenGame("Food1", teaKitchenJson(gridButtons)) {}
    // Dereferences the static instance, so the level must exist by the time this is called.
    game::Food1& level() { return *game::Food1::instance; }
};

inline void resetLevelState() {
    game::GameManager::Instance().ActiveChars = 0;
    game::TeaTriggerFlags::TrrigerhitingMouseUp = false;
    game::TeaTriggerFlags::TrayHitMouseUp = false;
}

}  // namespace levels_test
