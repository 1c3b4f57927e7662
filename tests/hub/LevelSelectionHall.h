/*
 * Builds a hall scene as JSON text and runs it in an engine of its own, for tests of the level
 * selection. The small helpers write the repeated name lists, pictures, sounds and positions, and
 * `hallScene` joins them into one scene. `Hall` registers that text as "Selection" and gives
 * access to its objects by path or by slot; `open` has to come before any lookup. Tests compute
 * expected places with the same position functions that wrote the scene, so the two cannot drift
 * apart. The fixture class resets the shared GameManager around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/TouchTestKit.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/ScrollView.h"
#include "support/FixtureScenes.h"

namespace hallfixture {

using engine::Vec3;

inline constexpr int kSlots = 9;  // element 0 plus slots 1 to 8

// Where the view of slot n brings the content: far apart so each slot is told apart.
inline Vec3 viewOf(int slot) { return {-100.0f * static_cast<float>(slot), 0, 0}; }
// Slot 2 gives {20, 50, 2}. The z of 2 is there to be noticed: a plate that arrives at z 0 has
// taken x and y from here but not the depth.
inline Vec3 deliveryOf(int slot) { return {10.0f * static_cast<float>(slot), 50, 2}; }
// These two repeat the positions written as plain text for Tray and Plate in `hallScene`; change
// both places together.
inline constexpr Vec3 kTrayStart{5, -300, 4};
inline constexpr Vec3 kPlateStart{6, -310, 4};

// Writes a JSON array with one quoted name per element, 0 included: list("Drops/Drop") runs from
// "Drops/Drop0" to "Drops/Drop8". Nothing is escaped, so prefix and suffix must not contain quotes
// or backslashes.
inline std::string list(const std::string& prefix, const std::string& suffix = "") {
    std::string out = "[";
    for (int n = 0; n < kSlots; ++n) out += (n ? ", \"" : "\"") + prefix + std::to_string(n) + suffix + "\"";
    return out + "]";
}

// Element 0 is null and the names count from 1: pictures("meat/cut", 3) gives [null, "meat/cut1",
// "meat/cut2", "meat/cut3"].
inline std::string pictures(const std::string& prefix, int count) {
    std::string out = "[null";
    for (int n = 1; n <= count; ++n) out += ", \"" + prefix + std::to_string(n) + "\"";
    return out + "]";
}

// Object and clip share one name, so a test can look up the source and count its plays with the
// same word. It does not play on awake, so a counted play was asked for.
inline std::string sound(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SoundSource", "clip": ")" + name +
           R"(", "playOnAwake": false}]})";
}

// The hall of a run: every slot has its customer, bubble, dish, dust and
// delivery point; bubble 0 and customer 0 exist too, to prove that element 0
// is never touched (bubble 0 starts disabled).
inline std::string hallScene() {
    std::string content;
    for (int n = 0; n < kSlots; ++n) {
        const std::string s = std::to_string(n);
        // JSON allows no trailing comma, so the separator goes before each slot except the first.
        if (n) content += ",";
        // Content must stay the first child of Food, because the serving test reaches it as child
        // 0. Dishes start inactive, animators disabled, and dust fully transparent with its
        // collider off, so that a test can see each of them being switched on.
        content += R"({"name": "Bubble)" + s + R"(", "components": [{"type": "TapButton")" +
                   (n == 0 ? R"(, "enabled": false)" : "") + R"(}]},
            {"name": "Customer)" +
                   s + R"(", "components": [{"type": "TapButton"}],
             "children": [{"name": "Figure", "position": [1, 2, 3], "children": [{"name": "Head"}]}]},
            {"name": "Food)" +
                   s + R"(", "active": false, "components": [{"type": "Sprite", "picture": "scene/dish"}],
             "children": [{"name": "Content", "components": [{"type": "Sprite", "picture": "scene/content"}]},
                          {"name": "Back", "components": [{"type": "Sprite", "picture": "scene/back"}]}]},
            {"name": "Eating)" +
                   s + R"(", "components": [{"type": "Animator", "enabled": false}]},
            {"name": "Dust)" +
                   s + R"(", "components": [{"type": "Sprite", "color": [0.5, 0.5, 0.5, 0]},
                                        {"type": "BoxCollider", "enabled": false}]})";
    }
    // A view is written with x and y alone, since its z is 0; a delivery point needs all three
    // numbers. `std::to_string` writes -200 as -200.000000, which JSON accepts. The `std::string`
    // around the raw text is needed because two character pointers cannot be added.
    std::string views, deliveries;
    for (int n = 0; n < kSlots; ++n) {
        const Vec3 v = viewOf(n), d = deliveryOf(n);
        views += (n ? "," : "") + std::string(R"({"name": "View)") + std::to_string(n) + R"(", "position": [)" +
                 std::to_string(v.x) + ", " + std::to_string(v.y) + "]}";
        deliveries += (n ? "," : "") + std::string(R"({"name": "Drop)") + std::to_string(n) + R"(", "position": [)" +
                      std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + std::to_string(d.z) + "]}";
    }
    // The component finds its objects through the paths given here, so renaming or moving an
    // object means changing its path as well. The numbered lists must keep kSlots elements, in
    // step with the loops above that create the objects.
    return R"({"objects": [
        {"name": "Hall", "components": [{"type": "LevelSelection",
            "AllCharParent": )" +
           list("Scroll View/Viewport/Content/Customer") + R"(,
            "EatingAnim": )" +
           list("Scroll View/Viewport/Content/Eating") + R"(,
            "ThinkingBubble": )" +
           list("Scroll View/Viewport/Content/Bubble") + R"(,
            "CupFront": )" +
           pictures("cups/front", 3) + R"(,
            "CupBack": )" +
           pictures("cups/back", 3) + R"(,
            "GlassShake": )" +
           pictures("shakes/fruit", 3) + R"(,
            "PastaLayer": )" +
           pictures("pasta/layer", 3) + R"(,
            "Meat": )" +
           pictures("meat/cut", 3) + R"(,
            "EatingFood": )" +
           list("Scroll View/Viewport/Content/Food") + R"(,
            "TableDust": )" +
           list("Scroll View/Viewport/Content/Dust") + R"(,
            "FoodDeliveryPos": )" +
           list("Drops/Drop") + R"(,
            "Tray": "Counter/Tray", "FoodPlate": "Counter/Plate", "DustCleaner": "Sponge",
            "WatchAdsPop": "Popup", "_ContentParent": "Scroll View/Viewport/Content",
            "_ScrollPosition": )" +
           list("Views/View") + R"(}]},
        {"name": "Scroll View", "components": [{"type": "ScrollView", "content": "Scroll View/Viewport/Content",
                                                "viewSize": [10, 5], "contentSize": [2000, 5],
                                                "contentMin": [-1000, 0]}],
         "children": [{"name": "Viewport", "children": [{"name": "Content", "children": [)" +
           content + R"(]}]}]},
        {"name": "Views", "children": [)" +
           views + R"(]},
        {"name": "Drops", "children": [)" +
           deliveries + R"(]},
        {"name": "Counter", "children": [
            {"name": "Tray", "position": [5, -300, 4], "components": [{"type": "TapButton"}]},
            {"name": "Plate", "position": [6, -310, 4]}]},
        {"name": "Sponge", "tag": "dust",
         "components": [{"type": "Sprite"}, {"type": "BoxCollider", "enabled": false}]},
        {"name": "Popup", "active": false},
        {"name": "dustpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
        {"name": "taskcomplt", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
        )" +
           sound("ha1") + "," + sound("ha2") + "," + sound("ha3") + "," + sound("jump") + "," + sound("foodeat") + R"(
    ]})";
}

// Compares axis by axis, not by distance. The test is strict, so a tolerance of 0 rejects even
// equal points, and a NaN on any axis gives false.
inline bool near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance && std::abs(a.z - b.z) < tolerance;
}

// A game whose "Selection" is the hall above; ActiveChars and the stored
// choices are set before the hall is loaded, as a returning level leaves them.
struct Hall {
    Hall() {
        // The plain pointer is taken before ownership moves to the engine's audio.
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        eng.audio().setBackend(std::move(backend));
        // The scene is built from the text on each load. ASSERT_TRUE returns from the function it
        // stands in, which works in this void lambda but would not compile directly in a
        // constructor.
        scenes.add("Selection", [](engine::Scene& scene) {
            std::string error;
            ASSERT_TRUE(engine::JsonSceneSource::buildFromText(hallScene(), "scenes/Selection.json", scene, error))
                << error;
        });
        for (const char* name : {"MainMenu", "Food1", "Food2", "Food3", "Food4", "Food5", "Food6"})
            scenes.add(name, [](engine::Scene& scene) { scene.createObject("level"); });
        eng.setSceneSource(&scenes);
    }
    // The slot must be set before the load, as the comment above says. The one frame stepped here
    // already counts, so times in the tests start 1/60 s in.
    void open(int activeChars) {
        game::GameManager::Instance().ActiveChars = activeChars;
        eng.loadSceneNow("Selection");
        eng.step(1.0 / 60);
    }
    // Inactive objects too: the dishes and the popup start hidden.
    engine::Object& object(const std::string& path) { return *eng.scene().findAny(path); }
    engine::Object& contentParent() { return object("Scroll View/Viewport/Content"); }
    engine::Object& content(const std::string& name) { return object("Scroll View/Viewport/Content/" + name); }
    // slotObject("Food", 2) is "Scroll View/Viewport/Content/Food2". Slot 0 exists as well; kSlots
    // does not.
    engine::Object& slotObject(const char* prefix, int slot) { return content(prefix + std::to_string(slot)); }
    bool bubbleEnabled(int slot) { return slotObject("Bubble", slot).findComponent<game::TapButton>()->enabled(); }
    bool scrolling() { return object("Scroll View").findComponent<engine::ScrollView>()->scrollingEnabled(); }
    // Needs a loaded hall: `instance` is dereferenced as it stands, so call `open` first.
    game::LevelSelection& hall() { return *game::LevelSelection::instance; }
    // Counts plays by clip name over the whole list the test kit returns, so compare before and
    // after if a clip may have played earlier.
    int playedCount(const std::string& clip) {
        const std::vector<std::string> clips = game::testing::playedClips(eng);
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }

    engine::Engine eng;
    engine::testkit::FixtureScenes scenes;
    // Not owned; the engine's audio holds the backend.
    engine::SilentAudioBackend* audio = nullptr;
};

// GameManager outlives every test: each test starts from its defaults.
class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameManager::Instance().ActiveChars = 0;
        game::GameManager::Instance().lightspeedcount = 0;
        game::GameManager::Instance().itemselect = false;
    }
    // Resetting afterwards as well keeps a slot chosen here from reaching other tests in the same
    // program.
    void TearDown() override { SetUp(); }
};

}  // namespace hallfixture
