#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/TextScenes.h"

namespace menus_test {

inline constexpr double kFrame = 1.0 / 60.0;

using TextScenes = engine::testkit::TextScenes;

// A scene file with the main camera in front of the given objects (text starting with a comma, or empty).
inline std::string sceneText(const std::string& objects) {
    return std::string(R"({"objects": [)") + game::testing::kMainCameraJson + objects + "]}";
}

// Steps until the game clock has passed the given time.
inline void stepUntil(engine::Engine& eng, double gameTime) {
    while (eng.time().gameTime < gameTime) eng.step(kFrame);
}

// A finger lands on the object and lifts a few frames later.
inline void tap(engine::Engine& eng, const engine::Object& target) {
    const engine::Vec2 at = game::testing::screenOf(eng, target.position());
    eng.input().touchDown(0, at);
    engine::testkit::stepFrames(eng, 4);
    eng.input().touchUp(0, at);
    eng.step(kFrame);
}

inline engine::Object& objectAt(engine::Engine& eng, const char* path) {
    engine::Object* found = eng.scene().findAny(path).get();
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : engine::sentinelOf<engine::Object>();
}

}  // namespace menus_test
