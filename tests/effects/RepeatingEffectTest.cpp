// The effects that repeat a shortcut tween on their own object at an interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/EffectScene.h"
#include "effects/loopJumping.h"
#include "platform/tween/TweenSystem.h"

namespace {

using effects_test::EffectTest;
using engine::Vec3;

// Detects the calls of a repeating effect from outside, by sampling in each frame whether its
// object has a running tween.
class RepeatingEffectTest : public EffectTest {
protected:
    // The seconds after the start frame at which the object's shortcut
    // tweens begin, each begin being one call of the repeating method.
    struct Watch {
        engine::Object* object;
        std::vector<double> calls;
        float highest = -1e9f;
        float lowestAngle = 1e9f;
        bool wasRunning = false;
    };
    void watch(std::vector<Watch>& watches, double seconds) {
        // Frame 0 samples before any step, so a tween begun in the start frame is logged as a call
        // at 0 seconds. The caller must have run exactly that one step beforehand, or the logged
        // times shift.
        for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
            if (frame > 0) eng.step(effects_test::kFrame);
            for (Watch& w : watches) {
                const bool running = eng.tweens().countFor(*w.object) > 0;
                // A call shows as the change from no tween to a running one. This holds only while
                // each hop ends before the next call; overlapping hops would be logged as one.
                if (running && !w.wasRunning) w.calls.push_back(frame * effects_test::kFrame);
                w.wasRunning = running;
                w.highest = std::max(w.highest, w.object->position().y);
                const float z = w.object->eulerAngles().z;
                // Angles above 180 are folded to negative ones, so 350 becomes -10 and a swing
                // below zero can register as the lowest.
                w.lowestAngle = std::min(w.lowestAngle, z > 180 ? z - 360 : z);
            }
        }
    }
};

TEST_F(RepeatingEffectTest, EachCallComesOnTimeAndHopsOnTheSpotAtDepthZero) {
    build(R"({"objects": [
        {"name": "shake now", "position": [1, 2, 3], "components": [{"type": "Shake", "tym": 0}]},
        {"name": "shake later", "position": [1, 2, 3], "components": [{"type": "Shake", "tym": 1.5}]},
        {"name": "hint", "position": [1, 2, 3], "components": [{"type": "loopJumping"}]}
    ]})");
    struct Case {
        const char* name;
        std::vector<double> calls;
        float hopHeight;
        bool punches;
    };
    // The times are the first delay plus whole intervals: with tym 1.5 and calls 2 seconds apart
    // they are 1.5, 3.5 and 5.5, while 7.5 falls outside the 7 seconds watched.
    const Case cases[] = {
        {"shake now", {0, 2, 4, 6}, 0.2f, true},
        {"shake later", {1.5, 3.5, 5.5}, 0.2f, true},
        {"hint", {0.1, 1.1, 2.1, 3.1, 4.1, 5.1, 6.1}, 0.1f, false},
    };
    std::vector<Watch> watches;
    for (const Case& c : cases) watches.push_back({&object(c.name), {}});
    eng.step(effects_test::kFrame);  // the starts
    watch(watches, 7);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Watch& w = watches[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(w.calls.size(), c.calls.size());
        for (std::size_t k = 0; k < c.calls.size(); ++k) EXPECT_NEAR(w.calls[k], c.calls[k], 1e-6) << "call " << k;
        EXPECT_NEAR(w.highest, 2 + c.hopHeight, 2e-3f);
        // A 20 degree punch swings both ways; the hint only hops.
        if (c.punches) {
            EXPECT_LT(w.lowestAngle, -5);
        } else {
            EXPECT_EQ(w.lowestAngle, 0);
        }
        // The watch ends between calls, as the hint's last begins at 6.1 and its next is due at
        // 7.1, so the objects are at rest. They began at depth 3 and finish at 0.
        EXPECT_EQ(w.object->position(), (Vec3{1, 2, 0}));
        EXPECT_LT(effects_test::angleApart(w.object->eulerAngles().z, 0), 1e-4f);
    }
}

TEST_F(RepeatingEffectTest, RemovingTheHintEndsItsCallsButLetsTheHopFinish) {
    build(R"({"objects": [{"name": "button", "position": [1, 2, 0], "components": [{"type": "loopJumping"}]}]})");
    engine::Object& button = object("button");
    stepFrames(1 + 6 + 24);  // the start, 0.1 s to the first hop and halfway through it
    ASSERT_GT(button.position().y, 2.01f);
    // Only the component goes. The tween belongs to the object and runs on through the remaining
    // 24 of its 48 frames.
    eng.scene().destroy(*button.findComponent<game::loopJumping>());
    stepFrames(24);
    EXPECT_EQ(button.position(), (Vec3{1, 2, 0}));
    stepSeconds(3);
    EXPECT_EQ(eng.tweens().countFor(button), 0);
    EXPECT_EQ(button.position(), (Vec3{1, 2, 0}));
}

}  // namespace
