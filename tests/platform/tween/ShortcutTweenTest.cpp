/*
 * Runs the shortcut tweens of TweenSystem on a real Engine, stepped at a fixed 60 frames per
 * second. A shortcut call returns a TweenRef on which ease, delay and completion are set
 * afterwards, and the tests follow it from that call to its end by reading the object back between
 * steps. They check that effects land exactly on their end state, complete once, take their start
 * values after a delay, and vanish without completing when they are killed or their target goes.
 * The fixture's cup is a child of its tray, so that world and local coordinates differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Whole numbers of frames match the durations used here: 0.5 seconds is 30 steps and 1 second is
// 60.
constexpr double kFrame = 1.0 / 60.0;

float largestAxis(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

class ShortcutTweenTest : public ::testing::Test {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.step(kFrame);
    }

    // Members are built in this order and destroyed in reverse, so the log is there before the
    // engine and outlives it. The two references come last because they need the engine's scene.
    testkit::LogCapture log;
    Engine eng;
    Object& tray = eng.scene().createObject("tray");
    Object& cup = eng.scene().createObject("cup", &tray);
};

TEST_F(ShortcutTweenTest, EachEffectEndsExactlyOnItsEndStateAndCompletesOnce) {
    struct Case {
        const char* name;
        std::function<TweenRef(TweenSystem&, Object&)> start;
        // A plain function pointer is enough, as the readers below capture nothing.
        Vec3 (*read)(const Object&);
        Vec3 expectedEnd;
        bool leavesTheStart;  // goes somewhere on the way
    };
    auto position = [](const Object& o) { return o.position(); };
    auto localPosition = [](const Object& o) { return o.localPosition(); };
    auto scale = [](const Object& o) { return o.localScale(); };
    auto angles = [](const Object& o) { return o.localEulerAngles(); };
    // The cup starts at world (3.25, 1.5, 0), local (1.25, 1, 0), scale (1.5, 0.5, 2), angles (0, 0, 12.5).
    const Case cases[] = {
        {"jump", [](TweenSystem& s, Object& o) { return s.jump(o, {7.3f, -1.1f, 0.7f}, 2, 3, 0.75f); }, position,
         {7.3f, -1.1f, 0.7f}, true},
        {"local jump", [](TweenSystem& s, Object& o) { return s.localJump(o, {-2.2f, 0.3f, 0}, 1, 1, 0.5f); },
         localPosition, {-2.2f, 0.3f, 0}, true},
        {"punch scale", [](TweenSystem& s, Object& o) { return s.punchScale(o, {0.3f, 0.7f, 0}, 0.6f); }, scale,
         {1.5f, 0.5f, 2}, true},
        {"punch rotation", [](TweenSystem& s, Object& o) { return s.punchRotation(o, {0, 0, 25}, 0.6f, 5, 0.4f); },
         angles, {0, 0, 12.5f}, true},
        {"shake scale", [](TweenSystem& s, Object& o) { return s.shakeScale(o, 0.7f, {0.4f, 0.4f, 0}); }, scale,
         {1.5f, 0.5f, 2}, true},
        {"shake without fade", [](TweenSystem& s, Object& o) { return s.shakeScale(o, 0.5f, {0.2f, 0, 0}, 4, 30, false); },
         scale, {1.5f, 0.5f, 2}, true},
        {"uniform scale", [](TweenSystem& s, Object& o) { return s.scale(o, 2.75f, 0.4f); }, scale,
         {2.75f, 2.75f, 2.75f}, true},
        {"move", [](TweenSystem& s, Object& o) { return s.move(o, {-4.1f, 2.2f, 0.3f}, 0.9f); }, position,
         {-4.1f, 2.2f, 0.3f}, true},
        {"local move", [](TweenSystem& s, Object& o) { return s.localMove(o, {0.1f, -0.6f, 5}, 0.3f); },
         localPosition, {0.1f, -0.6f, 5}, true},
        {"zero time move", [](TweenSystem& s, Object& o) { return s.move(o, {9, 9, 9}, 0); }, position, {9, 9, 9},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one cup and the last one left it elsewhere, so the whole start state is
        // set again.
        tray.setPosition({2, 0.5f, 0});
        cup.setLocalPosition({1.25f, 1, 0});
        cup.setLocalScale({1.5f, 0.5f, 2});
        cup.setLocalEulerAngles({0, 0, 12.5f});
        const Vec3 before = c.read(cup);
        int completions = 0;
        TweenRef ref = c.start(eng.tweens(), cup).onComplete([&] { ++completions; });
        // The zero time move has to be active here too. It finishes in a step and not in the call,
        // which is why a completion handler attached after the call is still in time.
        EXPECT_TRUE(ref.active());
        float farthest = 0;
        // The cap keeps a tween that does not finish from hanging the test. The longest case lasts
        // 0.9 seconds, or 54 frames.
        for (int i = 0; i < 60 && completions == 0; ++i) {
            steps(1);
            // Punches and shakes end where they began, so the end check alone would pass for an
            // effect that did nothing. The largest distance on the way shows that it moved.
            farthest = std::max(farthest, largestAxis(c.read(cup) - before));
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(c.read(cup), c.expectedEnd);
        if (c.leavesTheStart) {
            EXPECT_GT(farthest, 0.05f) << "never moved";
        }
        // More steps after the end would reveal a second completion or a tween left in the system.
        steps(5);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(ref.active());
        EXPECT_EQ(eng.tweens().count(), 0u);
    }
}

TEST_F(ShortcutTweenTest, FadeAndFillReachTheirEndValues) {
    auto& sprite = cup.addComponent<Sprite>();
    auto& bar = cup.addComponent<FilledImage>();
    struct Case {
        float duration;
        float target;
    };
    for (const Case c : {Case{0.5f, 0.25f}, Case{0, 0.6f}, Case{1, 0.9f}}) {
        SCOPED_TRACE(c.duration);
        sprite.setAlpha(1);
        bar.setFillAmount(0);
        int completions = 0;
        eng.tweens().fade(sprite, c.target, c.duration).onComplete([&] { ++completions; });
        eng.tweens().fill(bar, c.target, c.duration).onComplete([&] { ++completions; });
        // The extra step gives the zero duration case one frame to complete in; the half second
        // case gets 30 + 1.
        steps(static_cast<int>(std::lround(c.duration * 60)) + 1);
        EXPECT_EQ(sprite.alpha(), c.target);
        EXPECT_EQ(bar.getFillAmount(), c.target);
        EXPECT_EQ(completions, 2);
    }
}

TEST_F(ShortcutTweenTest, DefaultEaseIsEaseOutQuadAndCanBeChanged) {
    struct Case {
        bool setLinear;
        float expectedHalfway;
    };
    // Halfway, ease-out quad has covered 1 - 0.5 * 0.5 = 0.75 of the way, so x is 7.5 of 10, where
    // linear gives 5.
    for (const Case c : {Case{false, 7.5f}, Case{true, 5}}) {
        SCOPED_TRACE(c.setLinear);
        tray.setPosition({});
        cup.setLocalPosition({});
        TweenRef ref = eng.tweens().move(cup, {10, 0, 0}, 1);
        if (c.setLinear) ref.setEase(Ease::Linear);
        steps(30);
        EXPECT_NEAR(cup.position().x, c.expectedHalfway, 1e-4f);
        steps(30);
        EXPECT_EQ(cup.position().x, 10.0f);
    }
}

TEST_F(ShortcutTweenTest, StartValuesAreReadWhenTheDelayEnds) {
    tray.setPosition({});
    cup.setLocalPosition({});
    cup.setLocalScale({1, 1, 1});
    auto& sprite = cup.addComponent<Sprite>();
    eng.tweens().move(cup, {10, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
    eng.tweens().punchScale(cup, {1, 1, 0}, 0.5f).setDelay(0.5f);
    eng.tweens().fade(sprite, 0, 1).setEase(Ease::Linear).setDelay(0.5f);
    steps(20);
    EXPECT_EQ(cup.position().x, 0.0f);
    EXPECT_EQ(cup.localScale().x, 1.0f);
    // Only 20 of the 30 delay frames have passed, so the tweens must pick up these new values and
    // not those from the time of the call.
    cup.setPosition({4, 0, 0});
    cup.setLocalScale({2, 2, 2});
    sprite.setAlpha(0.5f);
    steps(10 + 30);
    // After 10 more frames of delay and 30 of motion, the move is halfway from 4 to 10, which is
    // 7, and the fade halfway from 0.5 to 0, which is 0.25. The half second punch has just
    // finished.
    EXPECT_NEAR(cup.position().x, 7, 1e-3f);
    EXPECT_NEAR(sprite.alpha(), 0.25f, 1e-4f);
    EXPECT_EQ(cup.localScale(), (Vec3{2, 2, 2})) << "punch must settle where it stood after the delay";
    steps(30);
    EXPECT_EQ(cup.position().x, 10.0f);
}

TEST_F(ShortcutTweenTest, KilledOrOrphanedShortcutsEndWithoutCompletion) {
    auto& sprite = cup.addComponent<Sprite>();
    int completions = 0;
    TweenRef killed = eng.tweens().move(cup, {5, 0, 0}, 1).onComplete([&] { ++completions; });
    steps(10);
    killed.kill();
    EXPECT_FALSE(killed.active());
    eng.tweens().scale(cup, 3, 1).onComplete([&] { ++completions; });
    eng.tweens().fade(sprite, 0, 1).onComplete([&] { ++completions; });
    steps(10);
    // Asked for the object, this also has to end the fade, whose target is a component on it.
    eng.tweens().killShortcuts(cup);
    EXPECT_EQ(eng.tweens().count(), 0u);
    eng.tweens().fade(sprite, 0, 1).onComplete([&] { ++completions; });
    steps(10);
    eng.scene().destroy(sprite);
    // Runs well past the fade's one second, so a completion that was merely late would still be
    // caught.
    steps(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(eng.tweens().count(), 0u);
    EXPECT_TRUE(log.lines().empty());
    // A stale ref is harmless.
    killed.setEase(Ease::Linear).setDelay(1).onComplete([&] { ++completions; }).kill();
}

}  // namespace
