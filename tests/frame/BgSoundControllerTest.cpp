/*
 * Takes one engine through repeated loads of a menu that places a music keeper and a hall that has
 * none, and checks that the first keeper stays the single instance. The fixture gives the engine a
 * silent audio backend and two scene builders. Each load switches the scene and runs three frames,
 * after which object ids, the list of played sounds and the captured log show what survived.
 */
#include "frame/BgSoundController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using engine::testkit::stepFrames;
using game::BgSoundController;

// The menu places the music keeper inside a group of its own; the hall has none.
void buildMenu(engine::Scene& scene) {
    engine::Object& group = scene.createObject("Audio");
    engine::Object& music = scene.createObject("bgsound", &group);
    auto& source = music.addComponent<engine::SoundSource>();
    source.clip = engine::SoundClip{"theme"};
    source.loop = true;
    music.addComponent<BgSoundController>();
    scene.createObject("PlayButton");
}

// Visits the whole scene instead of looking up one name, so that a duplicate shows in the count.
std::vector<engine::Object*> objectsNamed(engine::Scene& scene, const std::string& name) {
    std::vector<engine::Object*> found;
    scene.forEachObject([&](engine::Object& o) {
        if (o.name() == name) found.push_back(&o);
    });
    return found;
}

class BgSoundControllerTest : public ::testing::Test {
protected:
    BgSoundControllerTest() {
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The pointer is taken before the move, since the engine owns the backend afterwards.
        audio = backend.get();
        eng.audio().setBackend(std::move(backend));
        scenes.add("MainMenu", buildMenu);
        scenes.add("Selection", [](engine::Scene& scene) { scene.createObject("Hall"); });
        eng.setSceneSource(&scenes);
    }
    void load(const char* name) {
        eng.loadScene(name);
        stepFrames(eng, 3);
        ASSERT_EQ(eng.sceneName(), name);
    }

    // Declared before the engine, so the capture exists from the engine's construction until after
    // its destruction.
    engine::testkit::LogCapture log;
    engine::Engine eng;
    engine::testkit::FixtureScenes scenes;
    engine::SilentAudioBackend* audio = nullptr;
};

TEST_F(BgSoundControllerTest, TheFirstKeeperOutlivesLoadsAndLaterCopiesGoWithoutASecondTune) {
    // Keepers of games that have ended are gone: the first one here still wins.
    EXPECT_FALSE(BgSoundController::Instance());
    load("MainMenu");
    const engine::Ref<BgSoundController> keeper = BgSoundController::Instance();
    ASSERT_TRUE(keeper);
    const engine::Id music = keeper->object().id();
    ASSERT_EQ(audio->played().size(), 1u);
    // This raw pointer is read again after four more loads, which works only while the keeper's
    // object outlives them.
    auto* source = keeper->object().findComponent<engine::SoundSource>();
    ASSERT_TRUE(source->isPlaying());

    // The hall takes the keeper through a scene without a copy; the menu then builds a second one
    // that has to give way.
    for (const char* scene : {"Selection", "MainMenu", "Selection", "MainMenu"}) {
        SCOPED_TRACE(scene);
        load(scene);
        const auto copies = objectsNamed(eng.scene(), "bgsound");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->id(), music) << "the first keeper's object, not the scene's copy";
        EXPECT_TRUE(BgSoundController::Instance() == keeper);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(audio->played().size(), 1u) << "the music neither restarts nor doubles";
    }
    EXPECT_TRUE(eng.scene().find("PlayButton")) << "the rest of the menu comes back as placed";
    EXPECT_FALSE(eng.scene().find("Audio/bgsound")) << "the returning copy went with its whole object";
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

}  // namespace
