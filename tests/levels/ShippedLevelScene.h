#pragma once

// Checking a shipped level scene: loading it as the game does, finding what
// it names, the files its pictures and sounds come from, and where things
// lie on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "levels/ChildTouches.h"
#include "levels/SceneAreas.h"
#include "platform/Engine.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/SceneQueries.h"

namespace levels_test {

inline const std::filesystem::path kContent = TB_CONTENT_DIR;

inline bool pictureExists(const engine::Picture& p) {
    return !p.empty() && std::filesystem::is_regular_file(kContent / "art" / (p.name + ".svg"));
}
inline bool soundExists(const engine::SoundClip& clip) {
    return !clip.empty() && std::filesystem::is_regular_file(kContent / "sounds" / (clip.name + ".json"));
}

// The level scene as the hall opens it, started, with its controller.
template <class Level>
class ShippedLevelSceneTest : public ::testing::Test {
protected:
    explicit ShippedLevelSceneTest(const char* sceneName) : m_sceneName(sceneName) {}

    void SetUp() override {
        game::GameManager::Instance().ActiveChars = 0;
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        ASSERT_TRUE(eng.loadSceneNow(m_sceneName)) << (log.lines().empty() ? "" : log.lines().back());
        eng.step(1.0 / 60);
        level = firstOf<Level>();
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    template <class T>
    T* firstOf() {
        return engine::testkit::firstComponentOf<T>(eng.scene());
    }

    engine::Object& named(const char* name) {
        engine::ObjectRef o = eng.scene().findAny(name);
        EXPECT_TRUE(o) << name;
        return o ? *o : level->object();
    }

    int countNamed(const std::string& name) {
        int count = 0;
        eng.scene().forEachObject([&](engine::Object& o) { count += o.name() == name ? 1 : 0; });
        return count;
    }

    // A button that calls the level by name.
    void expectCallsLevel(engine::Object& o, const char* call) {
        SCOPED_TRACE(o.name());
        auto* button = o.findComponent<game::TapButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->targetObject.get(), &level->object());
        EXPECT_EQ(button->TouchUp, call);
        EXPECT_NE(o.findComponent<engine::BoxCollider>(), nullptr);
    }

    // Once the buttons have grown in, the first used of them are tapped in
    // turn: each used one shows spent, faded, and those still to come keep
    // their full colour.
    void expectUsedFoodButtonsFade(engine::Object& buttons, int used) {
        engine::testkit::stepSeconds(eng, 5);
        for (int i = 0; i < used; ++i) {
            const Area a = colliderArea(*buttons.child(i));
            tapAt(eng, {(a.left + a.right) / 2, (a.bottom + a.top) / 2, 0});
        }
        engine::testkit::stepSeconds(eng, 1);
        for (int i = 0; i < buttons.childCount(); ++i) {
            const float alpha = buttons.child(i)->getComponent<engine::Sprite>()->getColor().a;
            if (i < used)
                EXPECT_LT(alpha, 0.6f) << "used button " << i;
            else
                EXPECT_EQ(alpha, 1.0f) << "button " << i << " still to come";
        }
    }

    // Nothing the level has done so far reached for something the scene lacks.
    void expectNoContentReport() const {
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
            EXPECT_EQ(line.find("stays empty"), std::string::npos) << line;
            EXPECT_EQ(line.find("couldn't"), std::string::npos) << line;
        }
    }

    // The frame's sounds ("item", "coins", the cheers and the voices) and
    // the level's own are there once each with a recipe; the emitters once
    // each, silent until played; every emitter that sounds brings a recipe.
    void expectSoundsAndParticles(const std::vector<std::string>& levelSounds,
                                  const std::vector<std::string>& emitters) {
        std::vector<std::string> sounds = {"item", "coins"};
        for (int i = 1; i <= 14; ++i) sounds.push_back("random" + std::to_string(i));
        for (int i = 1; i <= 10; ++i) sounds.push_back("v" + std::to_string(i));
        sounds.insert(sounds.end(), levelSounds.begin(), levelSounds.end());
        for (const std::string& name : sounds) {
            SCOPED_TRACE(name);
            EXPECT_EQ(countNamed(name), 1);
            engine::ObjectRef o = eng.scene().find(name);
            ASSERT_TRUE(o);
            const auto* source = o->findComponent<engine::SoundSource>();
            ASSERT_NE(source, nullptr);
            EXPECT_TRUE(soundExists(source->clip));
        }
        for (const std::string& name : emitters) {
            SCOPED_TRACE(name);
            EXPECT_EQ(countNamed(name), 1);
            engine::ObjectRef o = eng.scene().find(name);
            ASSERT_TRUE(o);
            const auto* emitter = o->findComponent<engine::ParticleEmitter>();
            ASSERT_NE(emitter, nullptr);
            EXPECT_FALSE(emitter->playOnAwake);
        }
        eng.scene().forEachObject([&](engine::Object& o) {
            const auto* emitter = o.findComponent<engine::ParticleEmitter>();
            if (!emitter || !emitter->withSound) return;
            SCOPED_TRACE(o.path());
            const auto* source = o.findComponent<engine::SoundSource>();
            ASSERT_NE(source, nullptr);
            EXPECT_FALSE(source->playOnAwake);
            EXPECT_TRUE(soundExists(source->clip));
        });
    }

    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kContent / "scenes"};
    engine::Engine eng;
    Level* level = nullptr;

private:
    const char* m_sceneName;
};

// What a check of the view sees: the camera's world rectangle on one screen.
struct View {
    engine::Vec2 min, max;
    void expectInside(const char* what, const Area& a) const {
        EXPECT_TRUE(a.inside(min, max)) << what << " spans x " << a.left << ".." << a.right << ", y " << a.bottom
                                        << ".." << a.top;
    }
};

// Small hands: a touch area at least 1.25 wide and high (87 pixels at
// 1280 x 720) that rests above the bottom 5 % of the screen.
inline void expectTouchable(const std::string& what, const Area& a) {
    EXPECT_GE(a.width(), 1.25f) << what;
    EXPECT_GE(a.height(), 1.25f) << what;
    EXPECT_GE(a.bottom, -4.5f) << what << " rests above the bottom strip";
}

// Every sprite of the scene that shows a picture has its file.
inline void expectEveryPictureDrawn(const engine::Scene& scene) {
    scene.forEachObject([&](engine::Object& o) {
        for (const engine::Sprite* sprite : o.findComponents<engine::Sprite>())
            EXPECT_TRUE(sprite->picture.empty() || pictureExists(sprite->picture)) << o.path();
    });
}

// Runs check(view) on a wide and on a squarer screen.
template <class Check>
void onWideAndSquareScreens(engine::Engine& eng, Check&& check) {
    const engine::Camera* camera = eng.mainCamera();
    ASSERT_NE(camera, nullptr);
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}}) {
        eng.setScreenSize(screen);
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        check(View{camera->worldMin(), camera->worldMax()});
    }
}

}  // namespace levels_test
