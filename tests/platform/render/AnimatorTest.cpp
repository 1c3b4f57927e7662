/*
 * Loads a small cook scene from JSON text, runs it frame by frame and checks the pose that the
 * animator's clips give it. SetUp builds the scene, in which the "fry" clip starts without a call
 * to play(), and keeps pointers to the objects. Tests then step at 60 frames a second, which turns
 * their frame numbers into clip times, and read the pan's picture and rotation, the steam's
 * position and the cook's scale.
 */
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using testkit::stepFrames;

// The frying cook: the pan swaps pictures every 0.5 s over a 1.5 s loop and
// wobbles, the steam above it bobs, the cook squashes; "serve" shows the plate
// from 0.2 s on and holds it.
constexpr const char* kCookScene = R"({"objects": [
    {"name": "Cook", "scale": [2, 2], "components": [
        {"type": "FrameTrack", "clip": "fry", "target": "Pan", "pictures": ["pan1", "pan2", "pan3"],
         "times": [0, 0.5, 1], "length": 1.5},
        {"type": "CycleTrack", "clip": "fry", "target": "Pan", "motion": 0, "period": 1, "amplitude": 10},
        {"type": "CycleTrack", "clip": "fry", "target": "Pan/Steam", "motion": 2, "period": 1, "amplitude": 0.5,
         "phase": 0.5},
        {"type": "CycleTrack", "clip": "fry", "motion": 1, "period": 1, "amplitude": 0.1},
        {"type": "FrameTrack", "clip": "serve", "target": "Pan", "pictures": ["plate"], "times": [0.2]},
        {"type": "Animator", "clip": "fry"}
    ], "children": [
        {"name": "Pan", "rotation": [0, 0, 7.5], "components": [{"type": "Sprite", "picture": "pan0"}],
         "children": [{"name": "Steam", "position": [0.25, 1.25]}]}
    ]}
]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here makes the test body be skipped, so tests can use the pointers set
        // below unchecked.
        ASSERT_TRUE(JsonSceneSource::buildFromText(kCookScene, "scenes/Cook.json", eng.scene(), error)) << error;
        cook = eng.scene().find("Cook").get();
        pan = eng.scene().find("Cook/Pan").get();
        steam = eng.scene().find("Cook/Pan/Steam").get();
        ASSERT_TRUE(cook && pan && steam);
        animator = cook->findComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    const std::string& picture() const { return pan->findComponent<Sprite>()->picture.name; }
    // Rests at 7.5 degrees, the pan's rotation in the scene, and swings by 10 either way during
    // "fry".
    float wobble() const { return pan->localEulerAngles().z; }

    testkit::LogCapture log;
    Engine eng;
    Object* cook = nullptr;
    Object* pan = nullptr;
    Object* steam = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, FramesSwapAtTheirTimes) {
    struct At {
        int frame;  // at 60 frames a second, from the play
        const char* picture;
    };
    // The frames sit three off a change, so rounding of the clip time cannot tip them: pan2 is due
    // at 0.5 s, frame 30, and 27 and 33 straddle it. The loop ends at 1.5 s, frame 90, so 93 is
    // back at pan1 and 123 at pan2.
    const At fry[] = {{0, "pan1"}, {27, "pan1"}, {33, "pan2"}, {63, "pan3"}, {87, "pan3"}, {93, "pan1"}, {123, "pan2"}};
    int now = 0;
    for (const At& at : fry) {
        SCOPED_TRACE(at.frame);
        stepFrames(eng, at.frame - now);
        now = at.frame;
        EXPECT_EQ(picture(), at.picture);
    }

    animator->play("serve");
    EXPECT_EQ(picture(), "pan0") << "before its first time a track shows the default picture";
    stepFrames(eng, 9);
    EXPECT_EQ(picture(), "pan0");
    stepFrames(eng, 6);
    EXPECT_EQ(picture(), "plate");
    stepFrames(eng, 300);
    EXPECT_EQ(picture(), "plate") << "without a length the last picture stays";
}

TEST_F(AnimatorTest, CyclesSwingAroundTheDefaultPose) {
    struct At {
        int frame;
        float wobble, steamY;
        Vec3 scale;
    };
    // A period of 1 s is 60 frames, so 15 is the top of the swing and 45 the bottom: 7.5 + 10 =
    // 17.5. The steam's phase of 0.5 puts it half a cycle apart: 1.25 - 0.5 = 0.75. The squash
    // multiplies, and x and y go opposite ways: 2 * 1.1 = 2.2 and 2 * 0.9 = 1.8.
    const At cases[] = {
        {15, 17.5f, 0.75f, {2.2f, 1.8f, 1}},
        {45, -2.5f, 1.75f, {1.8f, 2.2f, 1}},
        {60, 7.5f, 1.25f, {2, 2, 1}},
    };
    int now = 0;
    for (const At& at : cases) {
        SCOPED_TRACE(at.frame);
        stepFrames(eng, at.frame - now);
        now = at.frame;
        EXPECT_NEAR(wobble(), at.wobble, 1e-3);
        EXPECT_NEAR(steam->localPosition().y, at.steamY, 1e-4);
        EXPECT_FLOAT_EQ(steam->localPosition().x, 0.25f) << "a bob moves y only";
        EXPECT_NEAR(cook->localScale().x, at.scale.x, 1e-4);
        EXPECT_NEAR(cook->localScale().y, at.scale.y, 1e-4);
        EXPECT_FLOAT_EQ(cook->localScale().z, 1);
    }
}

TEST_F(AnimatorTest, SpeedScalesClipTime) {
    animator->speed = 2;
    // 17 frames at double speed are 0.57 s of clip time, past the swap at 0.5; at speed 1 they
    // would be 0.28 s and still pan1.
    stepFrames(eng, 17);
    EXPECT_EQ(picture(), "pan2");
    eng.time().timeScale = 0;
    // Had the clip run on, these frames would bring it to 2.57 s, which is 1.07 s into a loop and
    // shows pan3.
    stepFrames(eng, 60);
    EXPECT_EQ(picture(), "pan2") << "game time drives it";
}

TEST_F(AnimatorTest, DisabledItFreezesAndEnabledAgainItStartsOver) {
    stepFrames(eng, 33);
    animator->setEnabled(false);
    const float frozenWobble = wobble();
    const Vec3 frozenScale = cook->localScale();
    stepFrames(eng, 60);
    EXPECT_EQ(picture(), "pan2");
    EXPECT_EQ(wobble(), frozenWobble);
    EXPECT_EQ(cook->localScale(), frozenScale);

    animator->setEnabled(true);
    // Enabling poses the objects at clip time 0 at once, before a frame has run.
    EXPECT_EQ(picture(), "pan1");
    EXPECT_EQ(wobble(), 7.5f);
    stepFrames(eng, 15);
    EXPECT_NEAR(wobble(), 17.5f, 1e-3);
}

TEST_F(AnimatorTest, ResetPutsTheDefaultPoseBackExactly) {
    struct Case {
        const char* name;
        bool playAnother;  // instead of the reset
    };
    for (const Case c : {Case{"reset", false}, Case{"another clip", true}}) {
        SCOPED_TRACE(c.name);
        animator->play("fry");
        // Stops at 1.67 s, in mid swing, so there is a real difference from the default pose to
        // undo.
        stepFrames(eng, 100);
        pan->setLocalPosition({3, 0, 0});  // not animated: no reset touches it
        if (c.playAnother) {
            // Starting a clip first puts back what the previous one changed. "serve" has no track
            // for the steam or the cook, so they stay at rest.
            animator->play("serve");
        } else {
            // Disabled first: an animator still running would pose the objects again in the frames
            // stepped below.
            animator->setEnabled(false);
            animator->resetToDefaultPose();
        }
        EXPECT_EQ(picture(), "pan0");
        EXPECT_EQ(pan->localEulerAngles(), (Vec3{0, 0, 7.5f}));
        EXPECT_EQ(pan->localPosition(), (Vec3{3, 0, 0}));
        EXPECT_EQ(steam->localPosition(), (Vec3{0.25f, 1.25f, 0}));
        EXPECT_EQ(cook->localScale(), (Vec3{2, 2, 1}));
        stepFrames(eng, 5);
        EXPECT_EQ(steam->localPosition(), (Vec3{0.25f, 1.25f, 0})) << c.name;
        animator->setEnabled(true);
    }
}

TEST_F(AnimatorTest, ContentErrorsAreReportedOnceAndChangeNothing) {
    // Five tracks with one fault each. None is usable, so the clip is left empty and the animator
    // adds a sixth line, that it has no such clip.
    constexpr const char* kBrokenTracks = R"({"objects": [
        {"name": "A", "components": [
            {"type": "FrameTrack", "clip": "x", "pictures": ["a", "b"], "times": [0]},
            {"type": "FrameTrack", "clip": "x", "pictures": ["a", "b"], "times": [1, 0]},
            {"type": "FrameTrack", "clip": "x", "target": "Lid", "pictures": ["a"], "times": [0]},
            {"type": "FrameTrack", "clip": "x", "pictures": ["a"], "times": [0]},
            {"type": "CycleTrack", "clip": "x", "period": 0},
            {"type": "Animator", "clip": "x"}
        ]}
    ]})";
    std::string error;
    ASSERT_TRUE(JsonSceneSource::buildFromText(kBrokenTracks, "scenes/Bad.json", eng.scene(), error)) << error;
    const std::string on = "Animator: animator on \"A\": ";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               on + "FrameTrack of clip \"x\" has 2 pictures but 1 times",
                               on + "FrameTrack of clip \"x\" has times that are not in ascending order",
                               on + "FrameTrack of clip \"x\" targets \"Lid\", which is not there",
                               on + "FrameTrack of clip \"x\" targets \"\", which has no Sprite",
                               on + "CycleTrack of clip \"x\" needs a period above 0",
                               "Animator: animator on \"A\" has no clip \"x\"",
                           }));

    stepFrames(eng, 20);
    // Frame 20 is off the rest angle, so a pose reset by the failed play() would show.
    const float before = wobble();
    log.clear();
    animator->play("stew");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"animator on \"Cook\" has no clip \"stew\""});
    EXPECT_EQ(animator->currentClip(), "fry");
    EXPECT_EQ(wobble(), before);
}

}  // namespace
