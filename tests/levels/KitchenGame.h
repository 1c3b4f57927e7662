#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"

namespace levels_test {

inline constexpr double kFrame = 1.0 / 60.0;

// One game whose level scene is a miniature kitchen given as scene-file text
// and whose "Selection" is an empty room to come back to, with a child's
// touches on the simulated clock.
struct KitchenGame {
    KitchenGame(std::string sceneName, std::string json) : scene(std::move(sceneName)) {
        scenes.add(scene, [this, json = std::move(json)](engine::Scene& built) {
            std::string error;
            if (!engine::JsonSceneSource::buildFromText(json, "scenes/" + scene + ".json", built, error))
                ADD_FAILURE() << error;
        });
        scenes.add("Selection", [](engine::Scene& built) { built.createObject("Hall"); });
        eng.setSceneSource(&scenes);
        eng.setBuildList({"Selection", scene});
    }

    // The level as the hall opens it: its start runs in the first frame.
    void open() {
        eng.loadSceneNow(scene);
        eng.step(kFrame);
    }

    // Inactive objects too.
    engine::Object& find(const std::string& name) { return *eng.scene().findAny(name); }
    double now() const { return eng.time().gameTime; }
    void stepSeconds(double seconds) {
        const double end = now() + seconds;
        while (now() < end - 1e-9) eng.step(kFrame);
    }
    // Steps frame by frame until the predicate holds; the game time then, or -1.
    double timeWhen(double limit, const std::function<bool()>& holds) {
        const double end = now() + limit;
        while (now() < end) {
            eng.step(kFrame);
            if (holds()) return now();
        }
        return -1;
    }

    // A child's tap on a world point: down, a few frames, up, and the
    // button's pressed pause.
    void tapAt(engine::Vec3 world) {
        const engine::Vec2 at = game::testing::screenOf(eng, world);
        eng.input().touchDown(0, at);
        engine::testkit::stepFrames(eng, 3);
        eng.input().touchUp(0, at);
        engine::testkit::stepFrames(eng, 24);
    }
    // Presses on the object, slides to the world point in a few frames and
    // lifts there. Gives the game time of the first frame after which
    // landed() held (-1 if never).
    double drag(
        engine::Object& what, engine::Vec3 to, const std::function<bool()>& landed = [] { return false; }) {
        double landedAt = -1;
        auto frame = [&] {
            eng.step(kFrame);
            if (landedAt < 0 && landed()) landedAt = now();
        };
        engine::Vec2 at = game::testing::screenOf(eng, what.position());
        const engine::Vec2 end = game::testing::screenOf(eng, to);
        eng.input().touchDown(0, at);
        frame();
        game::testing::slideFinger(eng, at, end, 8, [&] {
            if (landedAt < 0 && landed()) landedAt = now();
        });
        eng.input().touchUp(0, at);
        frame();
        return landedAt;
    }

    std::string scene;
    engine::testkit::FixtureScenes scenes;
    engine::Engine eng;
};

}  // namespace levels_test
