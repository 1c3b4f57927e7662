/*
 * Builds a small shake kitchen as scene-file text and wraps it in a game that tests can drive.
 * ShakeGame passes the text from shakeKitchenJson to its KitchenGame base, and fiveObjectsJson
 * supplies the two runs of five numbered objects inside it. The Food2 component finds its objects
 * by name or by path, such as "Jug/Mix 1", so renaming or moving an object means changing the
 * reference as well.
 */
#pragma once

#include <string>

#include "frame/GameManager.h"
#include "frame/TouchTestKit.h"
#include "levels/Food2.h"
#include "levels/KitchenGame.h"

namespace levels_test {

// Scene-file objects "<prefix>1" .. "<prefix>5" (each led by a comma) with
// the components given.
inline std::string fiveObjectsJson(const std::string& prefix, const std::string& components) {
    // Because of the leading comma the result can only follow an element already in a JSON array.
    // Prefix and components are pasted in unescaped, and the prefix brings its own space: "Mix "
    // gives "Mix 1".
    std::string objects;
    for (int k = 1; k <= 5; ++k)
        objects += R"(, {"name": ")" + prefix + std::to_string(k) + R"(", "components": [)" + components + "]}";
    return objects;
}

// The shake kitchen in miniature: the fruit grid, the jug with its lid, milk,
// fruit and five blending animations (each a wobble of its own object), the
// milk, the glass with its shake, the switch, the masks, the five pouring
// streams, the bell and every sound and particle the level names.
inline std::string shakeKitchenJson(int gridButtons) {
    // These go in among the jug's children, which is why the level refers to them as "Jug/Mix 1"
    // and so on. Their animators start disabled, so no blend runs until one is switched on.
    const std::string mixes = fiveObjectsJson("Mix ", R"({"type": "Animator", "clip": "mix", "enabled": false},
            {"type": "CycleTrack", "clip": "mix", "motion": 0, "period": 0.4, "amplitude": 30})");
    // Sounds and emitters written out here do not play on awake and the switch's TapButton starts
    // disabled, so what a test sees or hears from them was started later. Jug and milk begin well
    // apart: the jug's box ends at x = -12 + 1.2 = -10.8 and the milk's starts at 12 - 0.7 = 11.3,
    // so they do not touch on loading.
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food2", "components": [{"type": "Food2",
        "JugFruit": ["f1", "f2", "f3", "f4", "f5"], "GlassShake": ["s1", "s2", "s3", "s4", "s5"],
        "MixAnim": ["Jug/Mix 1", "Jug/Mix 2", "Jug/Mix 3", "Jug/Mix 4", "Jug/Mix 5"],
        "ShakePar": ["Pour 1", "Pour 2", "Pour 3", "Pour 4", "Pour 5"],
        "Grid": "Grid", "TransparentLayer": "Layer", "ObjGlassParent": "Glass", "ObjJug": "Jug", "ObjMilk": "Milk",
        "_refFruit": "Jug/Fruit", "_refGlassShake": "Glass/Shake"}]},
      {"name": "Grid", "position": [0, -12, -2], "children": [)" +
           choiceButtonsJson(gridButtons, "Button", -7, "Food2", "SelectFruit") + R"(]},
      {"name": "Layer", "active": false},
      {"name": "Jug", "tag": "jug", "position": [-12, 0.838, 0], "components": [
        {"type": "Sprite", "sortOrder": 20},
        {"type": "BoxCollider", "isTrigger": true, "size": [2.4, 3.2, 1], "center": [0, 0.1, 0]},
        {"type": "Rigidbody"},
        {"type": "JugTriger"}], "children": [
          {"name": "milk-in-jug", "components": [{"type": "Sprite", "enabled": false}]},
          {"name": "Fruit", "position": [0, 0.6, 0], "components": [{"type": "Sprite"}]},
          {"name": "jugcap", "position": [-1, 1.6, 0]})" +
           mixes + R"(]},
      {"name": "Milk", "tag": "milk", "position": [12, 0.917, 0], "components": [
        {"type": "Sprite", "sortOrder": 18},
        {"type": "BoxCollider", "size": [1.4, 2, 1]},
        {"type": "Rigidbody"}]},
      {"name": "milkpar", "position": [-4.6, 2.4, 0], "components": [
        {"type": "ParticleEmitter", "playOnAwake": false}]},
      {"name": "milkmask", "position": [-4.814, 1.3, 0]},
      {"name": "Glass", "position": [0, 9, 0], "components": [
        {"type": "Sprite", "sortOrder": 13},
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 3, 1]},
        {"type": "Rigidbody"},
        {"type": "GlassTriger"}], "children": [
          {"name": "Shake", "components": [{"type": "Sprite", "sortOrder": 11}]}]},
      {"name": "glassmask", "position": [-0.2, -1, 0]},
      {"name": "Tray", "position": [4.99, -1.5, 0]},
      {"name": "btnoff", "position": [-4.8, -2, -1], "components": [
        {"type": "Sprite"},
        {"type": "BoxCollider", "size": [1.3, 1.3, 0.2]},
        {"type": "TapButton", "enabled": false, "targetObject": "Food2", "TouchUp": "JugOn"}]},
      {"name": "btnon", "position": [-4.8, -2, -1], "components": [{"type": "Sprite", "enabled": false}]},
      {"name": "blender", "components": [{"type": "SoundSource", "clip": "sizzle", "loop": true,
        "playOnAwake": false}]},
      {"name": "show", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "hide", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]})" +
           fiveObjectsJson("Pour ", R"({"type": "ParticleEmitter", "playOnAwake": false})") +
           kitchenFrameJson("Food2", "[4, -3, 0]", "[0, 8, 0]") + "]}";
}

// The shake level's game: "Food2" is the miniature shake kitchen.
struct ShakeGame : KitchenGame {
    // The count changes only the buttons in the grid; the level's lists keep five entries, which
    // the default matches. The name given to the base is also that of the level object and its
    // component in the text.
    explicit ShakeGame(int gridButtons = 5) : KitchenGame("Food2", shakeKitchenJson(gridButtons)) {}
    // Valid only while a Food2 instance is set, because the static pointer is dereferenced
    // directly.
    game::Food2& level() { return *game::Food2::instance; }
};

}  // namespace levels_test
