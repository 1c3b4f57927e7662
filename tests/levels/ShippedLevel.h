/*
 * Runs a level from its real scene file in an engine of its own and checks what that scene holds.
 * A test calls openShipped first; it sets level, which the button checks compare against and name
 * lookups fall back on. The other checks then walk the loaded scene for names, buttons, sounds,
 * emitters and pictures, or read the log captured since the fixture was built. GameManager is
 * shared between tests, so ActiveChars is set on opening and put back to 0 at the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "levels/SceneAreas.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/SceneQueries.h"

namespace levels_test {

// A level's shipped scene file, loaded and started as the hall opens it,
// with the checks every level scene answers to.
template <class Level>
class ShippedLevel : public ::testing::Test {
protected:
    // The order goes into ActiveChars before the scene loads, so it is in place by the time the
    // level starts. A failed ASSERT_ leaves only this method, not the test that called it, and
    // such a test would go on with a null level.
    void openShipped(const char* sceneName, int order) {
        game::GameManager::Instance().ActiveChars = order;
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        ASSERT_TRUE(eng.loadSceneNow(sceneName)) << (log.lines().empty() ? "" : log.lines().back());
        eng.step(1.0 / 60);
        level = engine::testkit::firstComponentOf<Level>(eng.scene());
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    engine::Object& named(const char* name) {
        engine::ObjectRef o = eng.scene().findAny(name);
        EXPECT_TRUE(o) << name;
        // A missing name has already failed the test by now. The level's own object stands in only
        // so that there is a reference to return, which needs level to be set.
        return o ? *o : level->object();
    }

    int countNamed(const std::string& name) {
        int count = 0;
        // Plain names are compared, not paths, so two objects of one name under different parents
        // count as 2.
        eng.scene().forEachObject([&](engine::Object& o) { count += o.name() == name ? 1 : 0; });
        return count;
    }

    // A button that calls the level by name, with its number (0 for none).
    void expectCallsLevel(engine::Object& o, const char* call, int number = 0) {
        SCOPED_TRACE(o.path());
        auto* button = o.findComponent<game::TapButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->targetObject.get(), &level->object());
        EXPECT_EQ(button->TouchUp, call);
        EXPECT_EQ(button->ObjectNumber, number);
        EXPECT_NE(o.findComponent<engine::BoxCollider>(), nullptr);
    }

    // The frame's sounds and particles and the level's own, each there once
    // and silent until asked for.
    void expectSoundsAndParticles(std::vector<std::string> sounds, std::vector<std::string> emitters) {
        // The lists are taken by value and grow here: the level's own sounds plus 2 + 14 + 10 = 26
        // of the frame's.
        for (const char* frame : {"item", "coins"}) sounds.emplace_back(frame);
        for (int i = 1; i <= 14; ++i) sounds.push_back("random" + std::to_string(i));
        for (int i = 1; i <= 10; ++i) sounds.push_back("v" + std::to_string(i));
        for (const std::string& name : sounds) {
            SCOPED_TRACE(name);
            // The lookup below hands back one object, so a duplicate shows only in this count.
            EXPECT_EQ(countNamed(name), 1);
            engine::ObjectRef o = eng.scene().find(name);
            // A missing object ends the whole method here, so the names after it and the emitters
            // go unchecked in that run.
            ASSERT_TRUE(o);
            const auto* source = o->findComponent<engine::SoundSource>();
            ASSERT_NE(source, nullptr);
            EXPECT_TRUE(soundExists(source->clip.name));
        }
        for (const char* frame : {"sceneend", "taskcomplt"}) emitters.emplace_back(frame);
        for (const std::string& name : emitters) {
            SCOPED_TRACE(name);
            EXPECT_EQ(countNamed(name), 1);
            engine::ObjectRef o = eng.scene().find(name);
            ASSERT_TRUE(o);
            const auto* emitter = o->findComponent<engine::ParticleEmitter>();
            ASSERT_NE(emitter, nullptr);
            EXPECT_FALSE(emitter->playOnAwake);
        }
        // Whatever sounds while it flows or bursts brings a sound that exists.
        eng.scene().forEachObject([&](engine::Object& o) {
            const auto* emitter = o.findComponent<engine::ParticleEmitter>();
            // This return, like a failed ASSERT_ below, leaves only the lambda for this one
            // object; the walk goes on with the next.
            if (!emitter || !emitter->withSound) return;
            SCOPED_TRACE(o.path());
            const auto* source = o.findComponent<engine::SoundSource>();
            ASSERT_NE(source, nullptr);
            EXPECT_FALSE(source->playOnAwake);
            EXPECT_TRUE(soundExists(source->clip.name));
        });
        for (const char* name : {"BellParent", "mid", "Back"}) EXPECT_EQ(countNamed(name), 1) << name;
        expectCallsLevel(named("BellParent"), "OnClickNext");
        expectCallsLevel(named("Back"), "Back");
    }

    // Every picture of every sprite in the scene has its file.
    void expectEveryPictureDrawn() {
        eng.scene().forEachObject([&](engine::Object& o) {
            for (const engine::Sprite* sprite : o.findComponents<engine::Sprite>())
                EXPECT_TRUE(sprite->picture.empty() || pictureExists(sprite->picture)) << o.path();
        });
    }

    // No line of the log so far reports missing content.
    void expectNoContentReport() {
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
            EXPECT_EQ(line.find("stays empty"), std::string::npos) << line;
            EXPECT_EQ(line.find("couldn't"), std::string::npos) << line;
            EXPECT_EQ(line.find("no behaviour"), std::string::npos) << line;
        }
    }

    // On a wide and on a squarer screen, the areas given lie in the camera's
    // view; touch areas also fit small hands.
    struct Shown {
        std::string what;
        Area area;
        bool touch;
    };
    void expectInViewOnBothScreens(const std::function<std::vector<Shown>()>& shown) {
        const engine::Camera* camera = eng.mainCamera();
        ASSERT_NE(camera, nullptr);
        for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}}) {
            // The size is set before the bounds are read and before shown is called, so areas that
            // move with the view are measured where they lie on this screen. The ratios are 1280 /
            // 720 = 1.78 and 1024 / 768 = 1.33, so a different width of world can be seen for the
            // same height.
            eng.setScreenSize(screen);
            const engine::Vec2 min = camera->worldMin(), max = camera->worldMax();
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            for (const Shown& s : shown()) {
                const Area& a = s.area;
                EXPECT_TRUE(a.inside(min, max))
                    << s.what << " spans x " << a.left << ".." << a.right << ", y " << a.bottom << ".." << a.top;
                if (s.touch) {
                    EXPECT_TRUE(fitsSmallHands(a)) << s.what << " is too small or too low to touch";
                }
            }
        }
    }

    // Members are built in this order and destroyed in reverse. The log therefore listens before
    // the engine exists, and scenes outlives eng, which is given its address in openShipped.
    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{std::filesystem::path(TB_CONTENT_DIR) / "scenes"};
    engine::Engine eng;
    Level* level = nullptr;
};

}  // namespace levels_test
