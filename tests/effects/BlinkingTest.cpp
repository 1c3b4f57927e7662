// The sprites that blink through a timed routine: BlinkEffect and the lamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "frame/GameManager.h"
#include "platform/render/Sprite.h"

namespace {

using effects_test::EffectTest;
using effects_test::kFrame;

class BlinkingTest : public EffectTest {
protected:
    // The colours the sprite showed, with how long each lasted, over the
    // given seconds; the phase still running at the end is left out.
    struct Phase {
        engine::Color color;
        double seconds;
    };
    std::vector<Phase> watchPhases(const engine::Sprite& sprite, double seconds) {
        std::vector<Phase> phases;
        engine::Color shown = sprite.getColor();
        double since = eng.time().gameTime;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            eng.step(kFrame);
            if (sprite.getColor() == shown) continue;
            phases.push_back({shown, eng.time().gameTime - since});
            shown = sprite.getColor();
            since = eng.time().gameTime;
        }
        return phases;
    }
    static bool invisibleWhite(engine::Color c) { return c == engine::Color{1, 1, 1, 0}; }

    // A lamp the child can tap: its tap button calls SetLiteClicked on it.
    static constexpr const char* kLampScene = R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "lamp", "position": [2, 1], "components": [
            {"type": "Sprite", "color": "#ff8000"},
            {"type": "BoxCollider"},
            {"type": "TapButton", "targetObject": "lamp", "TouchUp": "SetLiteClicked"},
            {"type": "LightEffect"}]},
        {"name": "light", "components": [{"type": "SoundSource", "clip": "lamp_click", "playOnAwake": false}]}
    ]})";
};

// The phases alternate invisible and opaque white; the scene's tint is gone
// from the first step on.
TEST_F(BlinkingTest, BlinkEffectAlternatesPhasesOfPointEightToOnePointTwoSeconds) {
    build(R"({"objects": [{"name": "star", "components": [
        {"type": "Sprite", "color": "#ff8000"}, {"type": "BlinkEffect"}]}]})");
    const engine::Sprite& sprite = *object("star").findComponent<engine::Sprite>();
    eng.step(kFrame);
    ASSERT_TRUE(invisibleWhite(sprite.getColor()));
    const std::vector<Phase> phases = watchPhases(sprite, 30);
    ASSERT_GE(phases.size(), 20u);
    double shortest = 10, longest = 0;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "phase " << i);
        EXPECT_EQ(phases[i].color, i % 2 == 0 ? (engine::Color{1, 1, 1, 0}) : engine::Color::white());
        shortest = std::min(shortest, phases[i].seconds);
        longest = std::max(longest, phases[i].seconds);
    }
    EXPECT_GE(shortest, 0.8 - 1e-6);
    EXPECT_LE(longest, 1.2 + kFrame + 1e-6);
    // Drawn afresh for each phase, not once.
    EXPECT_GT(longest - shortest, 0.1);
}

// Each case starts a lamp with lightspeedcount already at the value given;
// the bound of a phase is that count, the other end 0.5 seconds.
TEST_F(BlinkingTest, LampPhasesLieBetweenHalfASecondAndTheCount) {
    struct Case {
        float count;
        double shortest, longest;
    };
    const Case cases[] = {{0, 0, 0.5}, {1, 0.5, 1}, {4, 0.5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        game::GameManager::Instance().lightspeedcount = c.count;
        build(R"({"objects": [{"name": "lamp", "components": [{"type": "Sprite"}, {"type": "LightEffect"}]}]})");
        engine::Object& lamp = object("lamp");
        eng.step(kFrame);
        const std::vector<Phase> phases = watchPhases(*lamp.findComponent<engine::Sprite>(), 60);
        ASSERT_GE(phases.size(), 12u);
        for (const Phase& p : phases) {
            EXPECT_GE(p.seconds, c.shortest - 1e-6);
            EXPECT_LE(p.seconds, c.longest + kFrame + 1e-6);
        }
        EXPECT_EQ(game::GameManager::Instance().lightspeedcount, c.count);
        eng.scene().destroy(lamp);
        eng.step(kFrame);
    }
}

// Five taps take the count past 4: the next cycle puts it back to 1 and the
// lamp stays opaque white from then on.
TEST_F(BlinkingTest, FiveTapsStopTheLampAtItsNextCycleWithTheCountBackToOne) {
    build(kLampScene);
    engine::Object& lamp = object("lamp");
    const engine::Sprite& sprite = *lamp.findComponent<engine::Sprite>();
    eng.step(kFrame);
    for (int i = 0; i < 5; ++i) tap(lamp);
    EXPECT_EQ(game::GameManager::Instance().lightspeedcount, 5);
    std::vector<std::string> lit;
    for (const std::string& line : log.lines())
        if (line.rfind("lit::", 0) == 0) lit.push_back(line);
    EXPECT_EQ(lit, (std::vector<std::string>{"lit::1", "lit::2", "lit::3", "lit::4", "lit::5"}));
    EXPECT_EQ(game::testing::playedClips(eng), std::vector<std::string>(5, "lamp_click"));

    // The cycle running at the fifth tap has two phases of at most 5 seconds left.
    double stoppedAt = -1;
    for (int frame = 0; frame < 11 * 60 && stoppedAt < 0; ++frame) {
        eng.step(kFrame);
        if (game::GameManager::Instance().lightspeedcount == 1) stoppedAt = eng.time().gameTime;
    }
    ASSERT_GE(stoppedAt, 0) << "the count never went back to 1";
    EXPECT_EQ(sprite.getColor(), engine::Color::white());
    EXPECT_TRUE(watchPhases(sprite, 20).empty());
    EXPECT_EQ(sprite.getColor(), engine::Color::white());
    EXPECT_EQ(game::GameManager::Instance().lightspeedcount, 1);
}

}  // namespace
