#pragma once

// Scene-file text shared by the miniature kitchens: the grid buttons, and
// what every level scene has for its frame (the bell, the coin purse, the
// sounds and particles the frame finds by name).
#include <string>

#include "support/SoundObjectsJson.h"

namespace levels_test {

// Grid buttons 2 units apart in a row, button k sending choice k to the
// controller's method.
inline std::string gridButtonsJson(int count, const std::string& controller = "Food1",
                                   const std::string& method = "SelectCup") {
    std::string buttons;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) buttons += ", ";
        buttons += R"({"name": "Button)" + std::to_string(k) + R"(", "position": [)" + std::to_string(2 * k - 7) +
                   R"(, 0], "scale": [0, 0, 1], "components": [
              {"type": "BoxCollider", "size": [1.6, 1.6, 0.2]},
              {"type": "TapButton", "enabled": false, "targetObject": ")" +
                   controller + R"(", "TouchUp": ")" + method + R"(", "ObjectNumber": )" + std::to_string(k) + "}]}";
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

// The frame's objects, each led by a comma: the bell (off its end point,
// tapped into the controller's OnClickNext), the coin purse, "item", "show",
// "hide", "coins", "sceneend", "taskcomplt", the cheers (clip "yay") and the
// voices (clip "pop").
inline std::string levelFrameJson(const std::string& controller) {
    return R"(,
      {"name": "Bell Spot", "position": [4, -3, 0], "children": [
        {"name": "BellParent", "position": [0, 8, 0], "components": [
          {"type": "BoxCollider", "size": [1.5, 1.5, 0.2]},
          {"type": "TapButton", "targetObject": ")" +
           controller + R"(", "TouchUp": "OnClickNext"}], "children": [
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
      {"name": "taskcomplt", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]})" +
           engine::testkit::numberedSounds("random", 14, "yay") + engine::testkit::numberedSounds("v", 10, "pop") +
           decoySoundsJson();
}

}  // namespace levels_test
