/*
 * Steps a swimming fish through 30 game seconds and checks its timetable. The stepping loop
 * records each arrival at an end of the swim, each change between the two tail pictures and the
 * still time that opens each leg. The loops after it hold those records against ranges instead of
 * exact times, since waits, swims and picture times may vary within them. One step has to run
 * before the recording, so that the start state is in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/EffectScene.h"
#include "platform/render/Sprite.h"

namespace {

using effects_test::EffectTest;
using effects_test::kFrame;

class FishEffectTest : public EffectTest {
protected:
    // The fish swims inside a shifted sea, so local and world x differ.
    static constexpr const char* kTank = R"({"objects": [
        {"name": "aquarium", "components": [
            {"type": "FishEffect", "ObjFish1": "sea/fish/tail up", "ObjFish2": "sea/fish/tail down",
             "FishParent": "sea/fish"}]},
        {"name": "sea", "position": [-3000, 150], "children": [
            {"name": "fish", "position": [3100, -150], "children": [
                {"name": "tail up", "components": [{"type": "Sprite", "flipX": true}]},
                {"name": "tail down", "components": [{"type": "Sprite", "flipX": true}]}]}]}
    ]})";
};

TEST_F(FishEffectTest, FramesTakeTurnsWhileTheFishSwimsToAndFroFacingItsWay) {
    build(kTank);
    engine::Object& fish = object("sea/fish");
    engine::Object& up = object("sea/fish/tail up");
    engine::Object& down = object("sea/fish/tail down");
    const engine::Sprite& upSprite = *up.findComponent<engine::Sprite>();
    const engine::Sprite& downSprite = *down.findComponent<engine::Sprite>();
    eng.step(kFrame);
    EXPECT_FALSE(up.activeSelf());
    EXPECT_TRUE(down.activeSelf());
    // The scene text loads both sprites with flipX true, so false here shows that the start frame
    // has set the facing for the first leg.
    EXPECT_FALSE(upSprite.flipX);
    EXPECT_FALSE(downSprite.flipX);

    struct Arrival {
        double at;
        float x, y;
        bool flippedAfter;
    };
    std::vector<Arrival> arrivals;
    std::vector<double> frameSwitches;
    double sinceArrival = 0;
    double standStill = 0;  // seconds at the start of the current leg before it moves
    std::vector<double> waits;
    bool upShown = up.activeSelf();
    engine::Vec3 last = fish.localPosition();
    for (int frame = 0; frame < 30 * 60; ++frame) {
        eng.step(kFrame);
        const double now = eng.time().gameTime;
        ASSERT_NE(up.activeSelf(), down.activeSelf()) << "at " << now << " s";
        if (up.activeSelf() != upShown) {
            frameSwitches.push_back(now);
            upShown = up.activeSelf();
        }
        const engine::Vec3 here = fish.localPosition();
        // Both sums grow by the same amount while the fish rests, so comparing the doubles exactly
        // works. The first moving frame puts sinceArrival ahead, and a later pause no longer
        // counts as part of the opening wait.
        if (here == last && standStill == sinceArrival) standStill += kFrame;
        sinceArrival += kFrame;
        // An end counts only in the frame that reaches it; without the comparison with last.x, the
        // frames of rest there would add further arrivals.
        if ((here.x == 2981 || here.x == 3175) && here.x != last.x) {
            arrivals.push_back({now, here.x, here.y, upSprite.flipX});
            EXPECT_EQ(upSprite.flipX, downSprite.flipX);
            waits.push_back(standStill);
            sinceArrival = standStill = 0;
        }
        last = here;
    }

    ASSERT_GE(arrivals.size(), 6u);
    double previous = kFrame;  // the start frame
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "arrival " << i);
        const bool outward = i % 2 == 0;
        EXPECT_EQ(arrivals[i].x, outward ? 2981 : 3175);
        EXPECT_NEAR(arrivals[i].y, -155.3f, 1e-3f);
        // Each arrival turns the fish for the next leg at once.
        EXPECT_EQ(arrivals[i].flippedAfter, outward);
        // A leg is a wait of 0.5 to 1 second, then a swim of 3.5 to 4.
        const double leg = arrivals[i].at - previous;
        EXPECT_GE(leg, 4.0 - 1e-6);
        // Wait and swim can each run over by up to a frame, hence 1 + 4 seconds plus two frames.
        EXPECT_LE(leg, 5.0 + 2 * kFrame);
        EXPECT_GE(waits[i], 0.5 - kFrame - 1e-6);
        EXPECT_LE(waits[i], 1.0 + kFrame + 1e-6);
        previous = arrivals[i].at;
    }
    // At the longest showing of 0.6 seconds, 30 seconds hold about 50 switches, so 40 leaves room
    // for frame rounding.
    ASSERT_GE(frameSwitches.size(), 40u);
    for (std::size_t i = 1; i < frameSwitches.size(); ++i) {
        const double shown = frameSwitches[i] - frameSwitches[i - 1];
        EXPECT_GE(shown, 0.2 - 1e-6);
        EXPECT_LE(shown, 0.6 + kFrame + 1e-6);
    }
}

}  // namespace
