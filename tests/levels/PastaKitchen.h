/*
 * Builds a small pasta scene as one JSON string and opens it as a game that tests can play with
 * touches. Two helpers write the repeated children, seven sauce buttons and seven streams, which
 * are spliced into the grid and the bottle. The level's fields point at objects by name or path,
 * such as "Pan/Water", so renaming or moving an object means changing its path too. The things to
 * be carried have the tags jug and readypasta, and the pan and the plate that take them each have
 * a trigger box, a body and a GlassTriger.
 */
#pragma once

#include <string>

#include "frame/GameManager.h"
#include "levels/Food6.h"
#include "levels/KitchenGame.h"

namespace levels_test {

// Sauce buttons 2 units apart in a row, sauce k standing for choice k.
inline std::string sauceButtonsJson() { return choiceButtonsJson(7, "Sauce", -8, "Food6", "SelectedBottle"); }

// Seven emitters under the bottle, stream k pouring sauce k.
inline std::string sauceStreamsJson() {
    // The names must stay "Stream 1" to "Stream 7", because the level's BottlePar field finds the
    // emitters by those paths.
    std::string streams;
    for (int k = 1; k <= 7; ++k) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        if (k > 1) streams += ", ";
        // Each stream is turned by 180 degrees within the bottle. When the bottle itself is turned
        // by 180 to pour, the two add up to 360 and the stream stands as it would unturned. None
        // plays on waking, so only the one that is started flows.
        streams += R"({"name": "Stream )" + std::to_string(k) +
                   R"(", "rotation": [0, 0, 180], "components": [{"type": "ParticleEmitter", "playOnAwake": false}]})";
    }
    return streams;
}

// The pasta kitchen in miniature: the jug, the pan with its water and drop
// target, the fire, raw and cooked pasta, the stove switch, the plate with
// its drop target, the sauce bottle, the grid, the bell and every sound and
// particle the level names. Bottle k is "b<k>" and sauce k is "s<k>".
inline std::string pastaKitchenJson() {
    // Whatever moves in starts out of the way: the jug at x -12, the plate at x 12, the pan at y 8
    // and the grid at y -12. Lists begin with null so that index k is sauce k. The cooked pasta
    // waits in the pan's place with its box off, so the pan coming down does not take it for a
    // drop. The bell hangs under a spot at y -1.2, so its local height 0 is -1.2 in the world.
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food6", "components": [{"type": "Food6",
        "Grid": "Grid", "TransparentLayer": "Layer", "ObjJug": "Jug", "ObjPan": "Pan", "ObjPanWater": "Pan/Water",
        "FireAnim": "Fire", "UnbakedPasta": "Raw Pasta", "BakedPasta": "Cooked Pasta", "_refBottle": "Bottle",
        "_refPastaKetchup": "plate-big/pasta/Sauce",
        "Bottle": [null, "b1", "b2", "b3", "b4", "b5", "b6", "b7"],
        "PastaKatchup": [null, "s1", "s2", "s3", "s4", "s5", "s6", "s7"],
        "BottlePar": [null, "Bottle/Stream 1", "Bottle/Stream 2", "Bottle/Stream 3", "Bottle/Stream 4",
                      "Bottle/Stream 5", "Bottle/Stream 6", "Bottle/Stream 7"]}]},
      {"name": "Grid", "position": [0, -12, 0], "children": [)" +
           sauceButtonsJson() + R"(]},
      {"name": "Layer", "active": false},
      {"name": "Jug", "tag": "jug", "position": [-12, -0.06, 0], "components": [
        {"type": "Sprite", "sortOrder": 15},
        {"type": "BoxCollider", "size": [1.6, 1.6, 1]},
        {"type": "Rigidbody"}], "children": [
          {"name": "waterpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]}]},
      {"name": "Pan", "position": [-0.14, 8, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2.4, 2, 1]},
        {"type": "Rigidbody"},
        {"type": "GlassTriger"}], "children": [
          {"name": "Water", "components": [{"type": "Sprite", "color": [1, 1, 1, 0]}]}]},
      {"name": "Fire", "position": [-0.14, 0.1, 0], "components": [
        {"type": "Sprite"},
        {"type": "Animator", "enabled": false, "clip": "burn"},
        {"type": "FrameTrack", "clip": "burn", "pictures": ["f1", "f2"], "times": [0, 0.1], "length": 0.2}]},
      {"name": "Raw Pasta", "position": [-0.14, 7.5, 0], "components": [{"type": "Sprite"}]},
      {"name": "Cooked Pasta", "tag": "readypasta", "position": [-0.14, 1.5, 0], "components": [
        {"type": "Sprite", "sortOrder": 8, "color": [1, 1, 1, 0]},
        {"type": "BoxCollider", "enabled": false, "size": [1.6, 1.6, 1]}]},
      {"name": "stove-button-on", "position": [-0.14, -1.4, -1], "components": [
        {"type": "Sprite"},
        {"type": "BoxCollider", "size": [1.4, 1.4, 0.2]},
        {"type": "TapButton", "enabled": false, "targetObject": "Food6", "TouchUp": "StoveOn"}]},
      {"name": "stove-button-off", "position": [-0.14, -1.4, -1], "components": [{"type": "Sprite", "enabled": false}]},
      {"name": "plate-big", "position": [12, -0.33, 0], "components": [
        {"type": "Sprite"},
        {"type": "BoxCollider", "isTrigger": true, "size": [2.4, 2.4, 1]},
        {"type": "Rigidbody"},
        {"type": "GlassTriger"}], "children": [
          {"name": "pasta", "components": [{"type": "Sprite", "enabled": false}], "children": [
            {"name": "Sauce", "components": [{"type": "Sprite", "color": [1, 1, 1, 0]}]}]}]},
      {"name": "Bottle", "position": [4.22, 1.4, 0], "components": [{"type": "Sprite", "enabled": false}],
       "children": [)" +
           sauceStreamsJson() + R"(]},
      {"name": "Bell Spot", "position": [0, -1.2, 0], "children": [
        {"name": "BellParent", "position": [-4.61, 8, 0], "components": [
          {"type": "BoxCollider", "size": [1.5, 1.5, 0.2]},
          {"type": "TapButton", "targetObject": "Food6", "TouchUp": "OnClickNext"}], "children": [
            {"name": "mid", "components": [{"type": "Sprite"}]}]}]},
      {"name": "show", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "hide", "components": [{"type": "SoundSource", "clip": "splash", "playOnAwake": false}]},
      {"name": "frying", "components": [{"type": "SoundSource", "clip": "sizzle", "playOnAwake": false, "loop": true}]},
      {"name": "taskcomplt", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]})" +
           levelFrameObjectsJson() + "]}";
}

// The pasta level on its miniature kitchen.
struct PastaGame : KitchenGame {
    // The scene is only handed over here. The tests call open() themselves, so that they can time
    // what follows from that moment.
    PastaGame() : KitchenGame("Food6", pastaKitchenJson()) {}

    // This goes through the level's static instance pointer without a check, so the level must be
    // loaded when it is called.
    game::Food6& level() { return *game::Food6::instance; }
};

}  // namespace levels_test
