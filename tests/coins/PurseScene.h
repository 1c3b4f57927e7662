/*
 * Supplies the small purse scene, the game that runs it and the helpers that observe it for the
 * coin tests. A test builds a PurseGame, calls startPurse to load the scene and run its first
 * frame, and then looks objects, counter text and sounds up through the engine. CoinWatch steps
 * the engine itself and samples the children of CoinLayer after each frame, building a history of
 * copies that outlives the copies themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coins/ScoreHandling.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "support/FixtureScenes.h"

namespace coins_test {

// A hall in miniature: the purse on its counter, a coin template off screen,
// a layer for the flying copies, two places that pay, and the "coins" sound.
inline constexpr const char* kPurseScene = R"({"objects": [
  {"name": "Counter", "position": [6, 4, 0], "components": [
    {"type": "TextLabel"},
    {"type": "ScoreHandling", "_refTemplate": "Templates/Coin", "_ScoreBar": "Counter",
     "_ParentObj": "CoinLayer", "Generate_Pos": "Table"}]},
  {"name": "Templates", "position": [-30, 0, 0], "children": [{"name": "Coin", "scale": [0.5, 0.5]}]},
  {"name": "CoinLayer", "position": [1, 1, 0]},
  {"name": "Table", "position": [2, -1, 0]},
  {"name": "dustpar", "position": [-3, -2, 0]},
  {"name": "coins", "components": [{"type": "SoundSource", "clip": "coins", "playOnAwake": false}]},
  {"name": "next", "position": [12, 3, 2]},
  {"name": "subpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
  {"name": "task5", "components": [{"type": "SoundSource", "clip": "task5", "playOnAwake": false}]},
  {"name": "task4", "components": [{"type": "SoundSource", "clip": "task4", "playOnAwake": false}]}
]})";

// These repeat the positions in kPurseScene and must change together with them.
inline constexpr engine::Vec3 kCounterAt{6, 4, 0};
inline constexpr engine::Vec3 kTableAt{2, -1, 0};
inline constexpr engine::Vec3 kDustAt{-3, -2, 0};

// A scene text that fails to parse is reported as a test failure here, with the parser's message,
// when the scene is built.
inline void addPurseScene(engine::testkit::FixtureScenes& scenes, const std::string& name) {
    scenes.add(name, [](engine::Scene& scene) {
        std::string error;
        if (!engine::JsonSceneSource::buildFromText(kPurseScene, "scenes/Purse.json", scene, error)) {
            ADD_FAILURE() << error;
        }
    });
}

// One game whose build list holds the purse scene as "Selection" and "Food1".
struct PurseGame {
    explicit PurseGame(std::unique_ptr<engine::PrefStore> prefs = nullptr) {
        addPurseScene(scenes, "Selection");
        addPurseScene(scenes, "Food1");
        eng.setSceneSource(&scenes);
        // The store goes in before any scene is loaded, so a purse reads its total from it at the
        // start. Without one the engine keeps the store it came with.
        if (prefs) eng.setPrefs(std::move(prefs));
    }
    // Declared before the engine because the engine holds a pointer to it: members are destroyed
    // in reverse order, so the source outlives its user.
    engine::testkit::FixtureScenes scenes;
    engine::Engine eng;
};

// Loads the purse scene and runs the frame in which the purse starts.
inline game::ScoreHandling& startPurse(engine::Engine& eng, const std::string& sceneName = "Selection") {
    eng.loadSceneNow(sceneName);
    eng.step(1.0 / 60.0);
    return *game::ScoreHandling::instance;
}

inline std::string counterText(engine::Engine& eng) {
    return eng.scene().find("Counter")->getComponent<engine::TextLabel>()->text();
}

inline engine::Object& sceneObject(engine::Engine& eng, const char* name) { return *eng.scene().find(name); }

// Returns the clips in the order the backend lists them and clears nothing, so a later call
// includes the earlier sounds. The cast is unchecked and requires the engine to run on the silent
// backend.
inline std::vector<std::string> soundsPlayed(engine::Engine& eng) {
    std::vector<std::string> clips;
    for (const auto& played : static_cast<engine::SilentAudioBackend&>(eng.audio().backend()).played())
        clips.push_back(played.clip);
    return clips;
}

// Follows every flying coin copy frame by frame: when and where it appeared,
// and where it was last seen before it went.
class CoinWatch {
public:
    // Name, scale and the appearance fields are written once, at the first sighting. The last-seen
    // fields are overwritten in each frame the copy still exists.
    struct Coin {
        std::string name;
        engine::Vec3 scale;
        double appearedAt = 0;
        engine::Vec3 appearedAtPosition;
        double lastSeenAt = 0;
        engine::Vec3 lastPosition;
    };

    CoinWatch(engine::Engine& eng, engine::Object& layer) : m_eng(eng), m_layer(engine::ObjectRef(&layer)) {}

    void stepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number doesn't lose one: 0.25 seconds gives 15.5, cut to 15 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            m_eng.step(1.0 / 60.0);
            record();
        }
    }

    // In order of appearance.
    std::vector<Coin> coins() const {
        std::vector<Coin> out;
        for (const auto& [order, coin] : m_byOrder) out.push_back(coin);
        return out;
    }
    int flyingNow() const { return m_layer->childCount(); }
    int mostFlyingAtOnce() const { return m_most; }

private:
    // Must run after every step, since a copy that has left the layer can no longer be sampled;
    // its last-seen values then simply stay as they are.
    void record() {
        const double now = m_eng.time().gameTime;
        for (engine::Object* copy : m_layer->children()) {
            // Index and generation together form the key, index in the upper 32 bits, so copies
            // that share an index but differ in generation count as separate coins.
            const auto key = (static_cast<unsigned long long>(copy->id().index) << 32u) | copy->id().generation;
            // The size is read before the insertion, so the first copy gets 0 and the next gets 1.
            // For a known key nothing is inserted and its old number is used.
            auto [it, fresh] = m_orderOf.try_emplace(key, static_cast<int>(m_orderOf.size()));
            Coin& coin = m_byOrder[it->second];
            if (fresh) {
                coin.name = copy->name();
                coin.scale = copy->localScale();
                coin.appearedAt = now;
                coin.appearedAtPosition = copy->position();
            }
            coin.lastSeenAt = now;
            coin.lastPosition = copy->position();
        }
        m_most = std::max(m_most, m_layer->childCount());
    }

    engine::Engine& m_eng;
    engine::ObjectRef m_layer;
    // Sorted by object id, which says nothing about age; the number it yields is the key into
    // m_byOrder, whose sorting gives coins() its order of appearance.
    std::map<unsigned long long, int> m_orderOf;
    std::map<int, Coin> m_byOrder;
    int m_most = 0;
};

}  // namespace coins_test
