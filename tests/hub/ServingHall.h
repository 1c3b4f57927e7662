/*
 * Builds a miniature of the hub scene as JSON text and a game that runs it, for the serving and
 * table-cleaning tests. Small string helpers write the tables, the bubbles and the path lists, and
 * hallJson joins them so that the paths given to LevelSelection match the objects created beside
 * them. HallGame registers that text as the "Selection" scene, but nothing is loaded until
 * returnWithDish has put a slot into the GameManager singleton. That singleton outlives a single
 * game, so tests call resetGameState around their runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/SoundObjectsJson.h"

namespace hub_test {

// Slots are numbered from 1, so loops run from 1 to kSlots inclusive and lists carry one extra
// element in front.
inline constexpr int kSlots = 8;
inline constexpr double kFrame = 1.0 / 60.0;
// The dust of a slot's table sits this far from its neighbour, so a sponge
// moved by that much has left one dust and touches no other.
inline constexpr float kTableSpacing = 20;
// Half of kTableSpacing, so a sponge moved aside stands midway between two tables, 10 from either
// dust, while a dust's trigger box reaches 1 from its centre.
inline constexpr float kSpongeAway = 10;

// The quotes are part of the result, so it can go straight into a JSON array: ("Dust", 3) gives
// "Scroll View/Viewport/Content/Table3/Dust" in quotes. The names must follow the nesting in
// hallJson and tableJson.
inline std::string slotPath(const char* what, int slot) {
    return "\"Scroll View/Viewport/Content/Table" + std::to_string(slot) + "/" + what + "\"";
}

// A list field indexed by slot: element 0 is never read, so it stays empty.
inline std::string slotList(const char* what) {
    std::string list = "[null";
    for (int slot = 1; slot <= kSlots; ++slot) list += ", " + slotPath(what, slot);
    return list + "]";
}

// Slot 3 stands at x = 20 * 3 = 60 inside Content. The starting state matters to the tests: the
// dish is inactive, the dust is fully transparent with its collider off, and the eater's animator
// is disabled, so a later change in one of them shows that the hall made it.
inline std::string tableJson(int slot) {
    const std::string x = std::to_string(kTableSpacing * static_cast<float>(slot));
    return R"({"name": "Table)" + std::to_string(slot) + R"(", "position": [)" + x + R"(, 0], "children": [
        {"name": "Dish", "active": false, "scale": [2, 2], "components": [{"type": "Sprite"}], "children": [
          {"name": "Content", "scale": [0.5, 0.5], "components": [{"type": "Sprite"}]},
          {"name": "Back", "components": [{"type": "Sprite"}]}]},
        {"name": "Dust", "components": [
          {"type": "Sprite", "color": [0.6, 0.5, 0.3, 0]},
          {"type": "BoxCollider", "isTrigger": true, "enabled": false, "size": [2, 2, 1]},
          {"type": "TableDustTrigger"}]},
        {"name": "Deliver", "position": [0, 1, 0]},
        {"name": "Eater", "components": [{"type": "Animator", "enabled": false}]},
        {"name": "View", "position": [0, 0, 0]}]})";
}

// Returns the objects without enclosing brackets, since hallJson supplies them. The comma goes
// before each bubble but the first, because JSON allows none at the end.
inline std::string bubblesJson() {
    std::string bubbles;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (slot > 1) bubbles += ", ";
        bubbles += R"({"name": "Bubble)" + std::to_string(slot) + R"(", "components": [{"type": "TapButton"}]})";
    }
    return bubbles;
}

// Has the same shape as slotList, with null at index 0, but points at the objects that bubblesJson
// names under "Bubbles". A renamed bubble has to change in both.
inline std::string bubbleList() {
    std::string list = "[null";
    for (int slot = 1; slot <= kSlots; ++slot) list += ", \"Bubbles/Bubble" + std::to_string(slot) + "\"";
    return list + "]";
}

// The hall in miniature: eight tables in a scroll view, the tray, plate and
// sponge, the purse and every sound and particle object the serving, the
// meal and the cleaning use.
inline std::string hallJson() {
    std::string tables;
    for (int slot = 1; slot <= kSlots; ++slot) tables += (slot > 1 ? ", " : "") + tableJson(slot);
    // The numbered sounds are appended without a comma in between, so their text has to bring its
    // own leading one.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "Scroll View", "components": [{"type": "ScrollView", "content": "Scroll View/Viewport/Content"}],
       "children": [{"name": "Viewport", "children": [{"name": "Content", "children": [)" +
           tables + R"(]}]}]},
      {"name": "Bubbles", "children": [)" +
           bubblesJson() + R"(]},
      {"name": "Tray", "position": [0, -4, 0]},
      {"name": "Plate", "position": [0, -4, 0], "scale": [30, 30]},
      {"name": "Sponge", "tag": "dust", "position": [3, 3, 0], "components": [
        {"type": "Sprite", "sortOrder": 7},
        {"type": "BoxCollider", "enabled": false},
        {"type": "Rigidbody"}]},
      {"name": "Hall", "components": [{"type": "LevelSelection",
        "EatingAnim": )" +
           slotList("Eater") + R"(,
        "ThinkingBubble": )" +
           bubbleList() + R"(,
        "EatingFood": )" +
           slotList("Dish") + R"(,
        "TableDust": )" +
           slotList("Dust") + R"(,
        "FoodDeliveryPos": )" +
           slotList("Deliver") + R"(,
        "_ScrollPosition": )" +
           slotList("View") + R"(,
        "Tray": "Tray", "FoodPlate": "Plate", "DustCleaner": "Sponge",
        "_ContentParent": "Scroll View/Viewport/Content"}]},
      {"name": "Counter", "components": [{"type": "TextLabel"},
        {"type": "ScoreHandling", "_refTemplate": "Coin", "_ScoreBar": "Counter", "_ParentObj": "CoinLayer"}]},
      {"name": "Coin", "position": [-30, 0, 0]},
      {"name": "CoinLayer"},
      {"name": "coins", "components": [{"type": "SoundSource", "clip": "coin", "playOnAwake": false}]},
      {"name": "dustpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]},
      {"name": "taskcomplt", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]},
      {"name": "jump", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]},
      {"name": "foodeat", "components": [{"type": "SoundSource", "clip": "sizzle", "loop": true,
                                          "playOnAwake": false}]})" +
           engine::testkit::numberedSounds("random", 14, "yay") + engine::testkit::numberedSounds("v", 10, "pop") + "]}";
}

// One game whose "Selection" is the miniature hall.
struct HallGame {
    // Registers a builder and loads nothing yet. The text is parsed anew at each load, and a parse
    // error becomes a test failure carrying the parser's message.
    HallGame() {
        scenes.add("Selection", [](engine::Scene& scene) {
            std::string error;
            if (!engine::JsonSceneSource::buildFromText(hallJson(), "scenes/Selection.json", scene, error)) {
                ADD_FAILURE() << error;
            }
        });
        eng.setSceneSource(&scenes);
    }

    engine::Object& find(const std::string& name) { return *eng.scene().find(name); }
    // The part may be a nested path such as "Dish/Content". The lookups are dereferenced
    // unchecked, so the hall must be loaded and the part must exist.
    engine::Object& table(int slot, const char* part) {
        return *eng.scene()
                    .find("Scroll View")
                    ->findChild("Viewport/Content/Table" + std::to_string(slot) + "/" + part);
    }
    game::LevelSelection& hall() { return *game::LevelSelection::instance; }

    // Comes back from the level of slot n and waits until tray and plate stand
    // below the table, ready for the tap.
    void returnWithDish(int slot) {
        // Set before the load, so that the new hall finds the slot from its start.
        game::GameManager::Instance().ActiveChars = slot;
        eng.loadSceneNow("Selection");
        engine::testkit::stepSeconds(eng, 4.1);
    }

    void stepSeconds(double seconds) { engine::testkit::stepSeconds(eng, seconds); }

    // Declared before eng and therefore destroyed after it, because the engine is given a pointer
    // to this source.
    engine::testkit::FixtureScenes scenes;
    engine::Engine eng;
};

// Slot numbers start at 1, so 0 in ActiveChars names no table.
inline void resetGameState() {
    game::GameManager& state = game::GameManager::Instance();
    state.ActiveChars = 0;
    state.lightspeedcount = 0;
    state.itemselect = false;
}

}  // namespace hub_test
