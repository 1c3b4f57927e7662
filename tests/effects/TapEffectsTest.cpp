// The effects that act when a tap reaches one of their methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "frame/TapButton.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ScrollView.h"

namespace {

using effects_test::EffectTest;
using effects_test::kFrame;

// Game times at which FanAnim reached the fan. It lives outside the component because the scene
// creates that object from text, and it outlasts a single test, so SetUp has to empty it.
std::vector<double> g_fanTaps;

// Sits beside FanEffect and hears every FanAnim that reaches the fan.
class FanTapLog : public engine::BehaviourOf<FanTapLog> {
public:
    // The method is declared under the same name that the fan's button sends, so one tap reaches
    // both this log and FanEffect on the shared object.
    TB_TYPE(FanTapLog)
    static void declare(engine::ClassDecl<FanTapLog>& d) { d.method("FanAnim", &FanTapLog::FanAnim); }
    void FanAnim() { g_fanTaps.push_back(engine().time().gameTime); }
};

TB_REGISTER(FanTapLog)

class TapEffectsTest : public EffectTest {
protected:
    // The base class resets the lasting game state first, before objects are built that could read
    // it. The single step then runs their starts, so each test begins with a room that is ready
    // for taps.
    void SetUp() override {
        EffectTest::SetUp();
        g_fanTaps.clear();
        build(kRoom);
        eng.step(kFrame);
    }

    // A button at x on the floor line whose tap calls method on the "toys" object.

    static constexpr const char* kRoom = R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "fan", "position": [0, 2], "components": [
            {"type": "BoxCollider"},
            {"type": "TapButton", "targetObject": "fan", "TouchUp": "FanAnim"},
            {"type": "FanEffect", "ObjFan": "fan"},
            {"type": "FanTapLog"}]},
        {"name": "par", "position": [0, 3]},
        {"name": "shelf", "position": [4, 1], "children": [{"name": "frog", "position": [1, -2]}]},
        {"name": "gear", "position": [-4, 1]},
        {"name": "toys", "components": [
            {"type": "JumpEffect", "ObjJump": "shelf/frog"}, {"type": "RotateEffect", "ObjRotate": "gear"}]},
        {"name": "jump", "components": [{"type": "SoundSource", "clip": "boing", "playOnAwake": false}]},
        {"name": "skratch", "components": [{"type": "SoundSource", "clip": "creak", "playOnAwake": false}]},
        {"name": "Scroll View", "components": [{"type": "ScrollView", "content": "Scroll View/Content"}],
         "children": [{"name": "Content"}]},
        {"name": "frog button", "position": [-6, -3], "components": [
            {"type": "BoxCollider"}, {"type": "TapButton", "targetObject": "toys", "TouchUp": "JumpingEffect"}]},
        {"name": "gear button", "position": [-3, -3], "components": [
            {"type": "BoxCollider"}, {"type": "TapButton", "targetObject": "toys", "TouchUp": "RotatingEffect"}]},
        {"name": "scroll button", "position": [0, -3], "components": [
            {"type": "BoxCollider"}, {"type": "TapButton", "targetObject": "toys", "TouchUp": "ScrollHandle"}]}
    ]})";
};

TEST_F(TapEffectsTest, TheFanSpinsThreeSecondsDeafToTapsThenRestsAndHearsAgain) {
    engine::Object& fan = object("fan");
    // The turning shows on this separate object, while the fan itself carries the button and takes
    // the taps.
    engine::Object& blades = object("par");
    const game::TapButton& button = *fan.findComponent<game::TapButton>();
    tap(fan);
    ASSERT_EQ(g_fanTaps.size(), 1u);
    // The spin is timed from the moment the call arrived, not from the touch, which came some
    // frames earlier.
    const double spunAt = g_fanTaps[0];
    EXPECT_FALSE(button.enabled());
    EXPECT_GT(effects_test::angleApart(blades.eulerAngles().z, 0), 1);

    // Two taps take 72 frames, or 1.2 seconds, so this one falls wholly inside the 3 second spin.
    // The count stays at 1 because the button is disabled and passes nothing on.
    tap(fan);  // during the spin
    EXPECT_EQ(g_fanTaps.size(), 1u);

    // Still turning until the 3 seconds are up, then at rest at 0.
    while (eng.time().gameTime < spunAt + 3 - kFrame / 2) {
        // The half frame taken off the limit absorbs rounding in the summed game time, so the loop
        // stops on the frame that completes the 3 seconds and not one later.
        ASSERT_GT(eng.tweens().countFor(blades), 0) << "at " << eng.time().gameTime - spunAt << " s";
        eng.step(kFrame);
    }
    EXPECT_EQ(eng.tweens().countFor(blades), 0);
    EXPECT_EQ(blades.eulerAngles(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(button.enabled());
    // A further second at rest shows that the spin does not start again by itself.
    stepSeconds(1);
    EXPECT_EQ(blades.eulerAngles(), (engine::Vec3{0, 0, 0}));

    tap(fan);
    EXPECT_EQ(g_fanTaps.size(), 2u);
    EXPECT_GT(effects_test::angleApart(blades.eulerAngles().z, 0), 1);
}

// Both effects are started by real touches on their buttons. Each case also watches the other
// object, so a frog tap that turned the gear, or a gear tap that lifted the frog, would fail.
TEST_F(TapEffectsTest, FrogHopsHomeAndGearRingsWithTheirSounds) {
    engine::Object& frog = object("shelf/frog");
    engine::Object& gear = object("gear");
    struct Case {
        const char* button;
        const char* sound;
        double seconds;  // the effect's length
        float hop;       // how high the frog goes
        bool turns;      // whether the gear swings
    };
    const Case cases[] = {{"frog button", "boing", 0.8, 20, false}, {"gear button", "creak", 1.0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::size_t soundsBefore = game::testing::playedClips(eng).size();
        const engine::Vec3 frogFrom = frog.localPosition();
        float highest = frogFrom.y;
        float widestTurn = 0;
        const engine::Vec2 at = game::testing::screenOf(eng, object(c.button).position());
        // Touches by hand instead of through tap(), whose 30 frames after the lift would run past
        // the beginning of the effect and spoil the frame count below.
        eng.input().touchDown(0, at);
        stepFrames(6);
        eng.input().touchUp(0, at);
        // Waits for the effect to begin, then watches it to its end.
        int frames = 0;
        while (eng.tweens().countFor(frog) + eng.tweens().countFor(gear) == 0 && frames++ < 30) eng.step(kFrame);
        ASSERT_LT(frames, 30) << "the tap reached nothing";
        const std::vector<std::string> clips = game::testing::playedClips(eng);
        // Only the clips added since the tap are compared, so the sound of the first case does not
        // disturb the second.
        EXPECT_EQ(std::vector<std::string>(clips.begin() + static_cast<long>(soundsBefore), clips.end()),
                  std::vector<std::string>{c.sound});
        // Runs exactly the length of the effect, 48 frames for 0.8 seconds and 60 for 1, so the
        // checks below also fail if it takes longer.
        for (int frame = 0; frame < static_cast<int>(c.seconds * 60); ++frame) {
            eng.step(kFrame);
            highest = std::max(highest, frog.localPosition().y);
            widestTurn = std::max(widestTurn, effects_test::angleApart(gear.eulerAngles().z, 0));
        }
        EXPECT_EQ(frog.localPosition(), frogFrom);
        EXPECT_LT(effects_test::angleApart(gear.eulerAngles().z, 0), 1e-3f);
        // The height is sampled once a frame and the peak may fall between two samples, hence the
        // tolerance of 0.1 on a hop of 20.
        EXPECT_NEAR(highest, frogFrom.y + c.hop, 0.1f);
        // A punch of 10 degrees swings at most that far.
        if (c.turns) {
            EXPECT_GT(widestTurn, 5);
            EXPECT_LE(widestTurn, 10 + 1e-3f);
        } else {
            EXPECT_EQ(widestTurn, 0);
        }
        // Passes the same 30 frames that tap() leaves for the button to show its press before the
        // next case begins.
        stepFrames(30);
    }
}

TEST_F(TapEffectsTest, ScrollHandleSwitchesTheHallScrollingBackOn) {
    engine::ScrollView& view = *object("Scroll View").findComponent<engine::ScrollView>();
    // Switched off first, so that finding it on afterwards can only be the work of the tap.
    view.setScrollingEnabled(false);
    tap(object("scroll button"));
    EXPECT_TRUE(view.scrollingEnabled());
    // The log is not cleared after SetUp, so building the room must leave it empty as well.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
