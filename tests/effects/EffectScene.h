#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/MoveHelperSplash.h"
#include "frame/GameManager.h"
#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace effects_test {

inline constexpr double kFrame = 1.0 / 60.0;

// Every effects test starts from a fresh game: the state that outlives
// scenes (GameManager, the once-per-run move) back at its start values.
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameManager::Instance().lightspeedcount = 0;
        game::GameManager::Instance().ActiveChars = 0;
        game::GameManager::Instance().itemselect = false;
        // Most tests watch one helper alone; the once-per-run tests set it back.
        game::MoveHelperSplash::playTweenForOnce = false;
    }
    void TearDown() override { game::MoveHelperSplash::playTweenForOnce = true; }

    // Builds the objects of a scene file's text into the current scene.
    void build(const char* json) {
        std::string error;
        ASSERT_TRUE(engine::JsonSceneSource::buildFromText(json, "scenes/Fixture.json", eng.scene(), error)) << error;
    }
    // Empties the scene between the cases of a table.
    void clearScene() {
        const std::vector<engine::Object*> roots = eng.scene().roots();
        for (engine::Object* root : roots) eng.scene().destroyImmediate(*root);
    }
    engine::Object& object(const char* path) {
        engine::Object* found = eng.scene().findAny(path).get();
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : engine::sentinelOf<engine::Object>();
    }
    void stepFrames(int frames) { engine::testkit::stepFrames(eng, frames); }
    void stepSeconds(double seconds) { engine::testkit::stepSeconds(eng, seconds); }

    // A finger lands on the object, stays a few frames and lifts, the way a
    // child taps; then the frames pass in which the button shows it was pressed.
    void tap(const engine::Object& target) {
        const engine::Vec2 at = game::testing::screenOf(eng, target.position());
        eng.input().touchDown(0, at);
        stepFrames(6);
        eng.input().touchUp(0, at);
        stepFrames(30);
    }

    engine::testkit::LogCapture log;
    engine::Engine eng;
};

// The difference of two angles in degrees, the short way round.
inline float angleApart(float a, float b) {
    const float d = std::fabs(engine::wrapDegrees(a) - engine::wrapDegrees(b));
    return std::min(d, 360.0f - d);
}

inline float distance(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::distance(a, b); }

}  // namespace effects_test
