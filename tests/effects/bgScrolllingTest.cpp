/*
 * Steps a small scene of scrolling sprites frame by frame and compares texture offsets and log
 * lines with values worked out from game time and speed. Both tests build the same scene through
 * the fixture, whose engine and log capture hold the state that the checks read. The second test
 * follows what the scroller does to two particle emitters and to the sprite's offset once it is
 * disabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "effects/bgScrollling.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"

namespace {

using effects_test::EffectTest;

class bgScrolllingTest : public EffectTest {
protected:
    static constexpr const char* kSky = R"({"objects": [
        {"name": "fast", "components": [
            {"type": "Sprite", "textureOffset": [0.3, 0.7]}, {"type": "bgScrollling", "speed": 1.5}]},
        {"name": "backwards", "components": [
            {"type": "Sprite", "textureOffset": [0.3, 0.7]}, {"type": "bgScrollling", "speed": -1.5}]},
        {"name": "still", "components": [
            {"type": "Sprite", "textureOffset": [0.3, 0.7]}, {"type": "bgScrollling", "speed": 0}]},
        {"name": "collision", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
        {"name": "partical1", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]}
    ]})";
    engine::Vec2 offsetOf(const char* name) { return object(name).findComponent<engine::Sprite>()->textureOffset; }
};

// The offset is game time times speed, wrapped into 0 to 1, and each frame
// logs it, one line per scrolling sprite in scene order.
TEST_F(bgScrolllingTest, OffsetFollowsGameTimeWrappedAndIsLoggedEachFrame) {
    build(kSky);
    struct Case {
        int frame;  // game time is frame / 60
        float fast, backwards;
        std::vector<std::string> lines;
    };
    // At frame 10 game time is 1/6 s, so speed 1.5 gives 0.25 and speed -1.5 gives -0.25, which
    // wraps to 0.75. At frame 50 the product 1.25 wraps to 0.25.
    const Case cases[] = {
        {10, 0.25f, 0.75f, {"X1 :0.25", "X1 :0.75", "X1 :0"}},
        {30, 0.75f, 0.25f, {"X1 :0.75", "X1 :0.25", "X1 :0"}},
        {50, 0.25f, 0.75f, {"X1 :0.25", "X1 :0.75", "X1 :0"}},
    };
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        // Stops one frame short of the case, so that the single step after the clear supplies all
        // compared lines. For the second case that is 30 - 1 - 10 = 19 frames.
        stepFrames(c.frame - 1 - stepped);
        log.clear();
        stepFrames(1);
        stepped = c.frame;
        EXPECT_EQ(log.lines(), c.lines);
        EXPECT_NEAR(offsetOf("fast").x, c.fast, 1e-6f);
        EXPECT_NEAR(offsetOf("backwards").x, c.backwards, 1e-6f);
        EXPECT_EQ(offsetOf("still"), (engine::Vec2{0, 0}));
        EXPECT_EQ(offsetOf("fast").y, 0);
    }
}

TEST_F(bgScrolllingTest, ParticlesPlayInFrontAndDisablingPutsTheOffsetBack) {
    build(kSky);
    stepFrames(20);
    for (const char* name : {"collision", "partical1"}) {
        SCOPED_TRACE(name);
        const engine::ParticleEmitter& emitter = *object(name).findComponent<engine::ParticleEmitter>();
        EXPECT_TRUE(emitter.isPlaying());
        EXPECT_EQ(emitter.sortOrder, 50);
    }
    // Without this check the restore below would also pass for a sprite that had never scrolled.
    ASSERT_NE(offsetOf("fast"), (engine::Vec2{0.3f, 0.7f}));
    object("fast").findComponent<game::bgScrollling>()->setEnabled(false);
    EXPECT_EQ(offsetOf("fast"), (engine::Vec2{0.3f, 0.7f}));
    stepFrames(5);
    EXPECT_EQ(offsetOf("fast"), (engine::Vec2{0.3f, 0.7f}));
}

}  // namespace
