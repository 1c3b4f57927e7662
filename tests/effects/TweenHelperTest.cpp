// The designer's tween helpers: one property tween from the scene's values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "effects/MoveHelperSplash.h"
#include "platform/tween/TweenSystem.h"

namespace {

using effects_test::distance;
using effects_test::EffectTest;
using effects_test::kFrame;
using engine::Vec3;

class TweenHelperTest : public EffectTest {
protected:
    // One object under a shifted parent, so world and local space differ.
    void place(const std::string& transform, const std::string& helper) {
        build((R"({"objects": [{"name": "stage", "position": [10, 20, 0], "children": [{"name": "thing", )" +
               transform + R"(, "components": [)" + helper + "]}]}]}")
                  .c_str());
    }
    engine::Object& thing() { return object("stage/thing"); }
};

// Values half a second and a second after the start frame, then long after.
TEST_F(TweenHelperTest, EachHelperTweensItsPropertyOnceFromItsFields) {
    struct Case {
        const char* name;
        std::string transform, helper;
        Vec3 (*read)(const engine::Object&);
        Vec3 atHalfASecond, atOneSecond;
    };
    auto worldPosition = [](const engine::Object& o) { return o.position(); };
    auto localPosition = [](const engine::Object& o) { return o.localPosition(); };
    auto scale = [](const engine::Object& o) { return o.localScale(); };
    auto angles = [](const engine::Object& o) { return o.eulerAngles(); };
    const Case cases[] = {
        {"scale defaults: x and y shrink to 0, z stays",
         R"("scale": [2, 3, 4])",
         R"({"type": "ScaleHelperSplash"})",
         scale,
         {1, 1.5f, 4},
         {0, 0, 4}},
        {"rotate defaults: back to 0",
         R"("rotation": [0, 0, 90])",
         R"({"type": "RotateHelperSplash"})",
         angles,
         {0, 0, 45},
         {0, 0, 0}},
        {"move defaults: to the world origin, z stays",
         R"("position": [-10, -16, 5])",
         R"({"type": "MoveHelperSplash"})",
         worldPosition,
         {0, 2, 5},
         {0, 0, 5}},
        {"move to, world: the end point's z is not passed",
         R"("position": [-10, -20, 5])",
         R"({"type": "MoveHelperSplash", "EndPoint": [3, 4, 9]})",
         worldPosition,
         {1.5f, 2, 5},
         {3, 4, 5}},
        {"move to, local",
         R"("position": [0, 0, 5])",
         R"({"type": "MoveHelperSplash", "EndPoint": [3, 4, 9], "refislocal": true})",
         localPosition,
         {1.5f, 2, 5},
         {3, 4, 5}},
        {"scale to, with the local flag",
         R"("scale": [1, 1, 1])",
         R"({"type": "ScaleHelperSplash", "EndPoint": [3, 5, 9], "refislocal": true})",
         scale,
         {2, 3, 1},
         {3, 5, 1}},
        {"rotate to in half a second",
         "\"rotation\": [0, 0, 0]",
         R"({"type": "RotateHelperSplash", "EndingRotation": [0, 0, 120], "time": 0.5})",
         angles,
         {0, 0, 120},
         {0, 0, 120}},
        {"rotate from: stands at 120 and turns back",
         "\"rotation\": [0, 0, 0]",
         R"({"type": "RotateHelperSplash", "EndingRotation": [0, 0, 120], "toTransform": 1})",
         angles,
         {0, 0, 60},
         {0, 0, 0}},
        {"scale from: stands at the end point and grows back",
         R"("scale": [1, 1, 1])",
         R"({"type": "ScaleHelperSplash", "EndPoint": [3, 5], "toTransform": 1})",
         scale,
         {2, 3, 1},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScene();
        place(c.transform, c.helper);
        eng.step(kFrame);
        stepFrames(30);
        EXPECT_LT(distance(c.read(thing()), c.atHalfASecond), 1e-3f) << engine::toString(c.read(thing()));
        stepFrames(30);
        EXPECT_LT(distance(c.read(thing()), c.atOneSecond), 1e-3f) << engine::toString(c.read(thing()));
        stepSeconds(2);
        EXPECT_LT(distance(c.read(thing()), c.atOneSecond), 1e-3f) << "moved on after its end";
    }
}

// A from-move stands at the end point from the frame it starts, through its delay.
TEST_F(TweenHelperTest, MoveFromJumpsToTheEndPointWaitsItsDelayAndComesBack) {
    place(R"("position": [-9, -19, 0])",
          R"({"type": "MoveHelperSplash", "EndPoint": [5, 5], "toTransform": 1, "delay": 0.5})");
    eng.step(kFrame);
    EXPECT_EQ(thing().position(), (Vec3{5, 5, 0}));
    stepSeconds(0.5);
    EXPECT_EQ(thing().position(), (Vec3{5, 5, 0}));
    stepSeconds(0.5);
    EXPECT_LT(distance(thing().position(), {3, 3, 0}), 1e-3f);
    stepSeconds(0.5);
    EXPECT_LT(distance(thing().position(), {1, 1, 0}), 1e-4f);
}

// The scene's ease numbers follow the order quad, cubic, quart, quint, sine,
// expo, circ (in, out, in-out each), linear, spring, bounce, back, elastic, punch.
TEST_F(TweenHelperTest, EaseNumbersFromTheSceneChooseTheirCurves) {
    struct Case {
        int number;
        float halfway;  // eased progress at t = 0.5
    };
    const Case cases[] = {
        {0, 0.25f},
        {1, 0.75f},
        {3, 0.125f},
        {4, 0.875f},
        {6, 0.0625f},
        {9, 0.03125f},
        {12, 1 - std::cos(engine::kPi / 4)},
        {13, std::sin(engine::kPi / 4)},
        {15, 0.03125f},
        {18, 1 - std::sqrt(0.75f)},
        {21, 0.5f},
        {24, 0.765625f},
        {23, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << c.number);
        clearScene();
        place(R"("position": [-10, -20, 0])",
              R"({"type": "MoveHelperSplash", "EndPoint": [4, 0], "EaseType": )" + std::to_string(c.number) + "}");
        eng.step(kFrame);
        stepFrames(30);
        EXPECT_NEAR(thing().position().x, 4 * c.halfway, 1e-4f);
    }
}

// A quarter into the second pass: still at the end, a quarter out again, or a quarter back.
TEST_F(TweenHelperTest, LoopTypesStopRepeatOrReturn) {
    struct Case {
        int loopType;
        float x;  // 1.25 s after the start frame
    };
    const Case cases[] = {{0, 4}, {1, 1}, {2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loopType);
        clearScene();
        place(R"("position": [-10, -20, 0])",
              R"({"type": "MoveHelperSplash", "EndPoint": [4, 0], "loopType": )" + std::to_string(c.loopType) + "}");
        eng.step(kFrame);
        stepSeconds(1.25);
        EXPECT_NEAR(thing().position().x, c.x, 1e-4f);
    }
}

TEST_F(TweenHelperTest, SceneFilesOutsideTheChoicesAreRefused) {
    const char* fields[] = {R"("EaseType": 33)", R"("EaseType": -1)", R"("loopType": 3)", R"("toTransform": 2)"};
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        std::string error;
        const std::string scene =
            std::string(R"({"objects": [{"name": "thing", "components": [{"type": "MoveHelperSplash", )") + field +
            "}]}]}";
        EXPECT_FALSE(engine::JsonSceneSource::buildFromText(scene, "scenes/Bad.json", eng.scene(), error));
        EXPECT_NE(error.find("an integer from 0 to"), std::string::npos) << error;
    }
}

class OncePerRunTest : public TweenHelperTest {
protected:
    void SetUp() override {
        TweenHelperTest::SetUp();
        game::MoveHelperSplash::playTweenForOnce = true;
    }
    // Two scenes, each with two move helpers that do not tween at start.
    static constexpr const char* kHelpers = R"({"objects": [
        {"name": "title", "position": [0, 0, 0], "components": [
            {"type": "MoveHelperSplash", "EndPoint": [4, 2, 7], "playOnce": true}]},
        {"name": "sign", "position": [0, 0, 0], "components": [
            {"type": "MoveHelperSplash", "EndPoint": [-4, -2], "playOnce": true}]}
    ]})";
};

// The first helper whose frame step sees the flag plays the two-leg move,
// whatever its playOnce says; no other helper of the run ever sees it.
TEST_F(OncePerRunTest, OnlyTheFirstHelperOfTheRunPlaysTheOnceMove) {
    engine::testkit::FixtureScenes scenes;
    for (const char* name : {"Splash", "MainMenu"}) {
        scenes.add(name, [](engine::Scene& s) {
            std::string error;
            if (!engine::JsonSceneSource::buildFromText(kHelpers, "scenes/Helpers.json", s, error)) {
                ADD_FAILURE() << error;
            }
        });
    }
    eng.setSceneSource(&scenes);
    eng.setBuildList({"Splash", "MainMenu"});
    ASSERT_TRUE(eng.loadSceneNow("Splash"));
    eng.step(kFrame);
    EXPECT_FALSE(game::MoveHelperSplash::playTweenForOnce);
    stepSeconds(3);
    EXPECT_LT(distance(object("title").position(), {4, 2, 0}), 0.1f);
    EXPECT_EQ(object("sign").position(), (Vec3{0, 0, 0}));

    eng.loadScene("MainMenu");
    eng.step(kFrame);
    stepSeconds(3);
    EXPECT_EQ(object("title").position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(object("sign").position(), (Vec3{0, 0, 0}));
}

// The second leg goes to wherever the first has got to when the wait of time
// seconds ends, so the object stands still from then on. The wait leaves the
// delay out: with one, the first leg is cut off partway.
TEST_F(OncePerRunTest, TheSecondLegHoldsTheObjectWhereTheFirstLeftIt) {
    struct Case {
        float delay;
        float lowestX, highestX;  // where the object comes to rest
    };
    const Case cases[] = {{0, 3.9f, 4}, {0.5f, 1.8f, 2.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        game::MoveHelperSplash::playTweenForOnce = true;
        clearScene();
        place(R"("position": [-10, -20, 0])", R"({"type": "MoveHelperSplash", "EndPoint": [4, 2], "playOnce": true,
                "delay": )" + std::to_string(c.delay) +
                                                  "}");
        eng.step(kFrame);
        stepSeconds(1);
        const Vec3 rest = thing().position();
        EXPECT_GE(rest.x, c.lowestX);
        EXPECT_LE(rest.x, c.highestX);
        EXPECT_NEAR(rest.y, rest.x / 2, 1e-4f);
        for (int frame = 0; frame < 120; ++frame) {
            eng.step(kFrame);
            ASSERT_EQ(thing().position(), rest) << "frame " << frame;
        }
    }
}

}  // namespace
