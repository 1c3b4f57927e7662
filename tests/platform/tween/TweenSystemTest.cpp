/*
 * Exercises the property tweens of TweenSystem, the move, scale and rotate calls that take
 * TweenOptions, through an Engine stepped one frame at a time. Completions are named by string and
 * arrive at a Listener component, which notes method, object and frame in a global list; the tests
 * compare that list and the object's values with what the frame count predicts. Much of the timing
 * rests on one order within a frame: object updates run first and the tween phase after them.
 * Shortcut tweens appear just where the two kinds must not disturb each other.
 */
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

struct Call {
    std::string what;
    std::string object;
    std::uint64_t frame;
};

// Shared by the Listeners of all objects, so the order of calls across objects is kept. Tests that
// loop over cases clear it themselves.
std::vector<Call> g_calls;

// Records completions by name; runs a test's code in its update.
class Listener : public BehaviourOf<Listener> {
public:
    TB_TYPE(Listener)
    static void declare(ClassDecl<Listener>& d) {
        // These names are the strings that the tests put into onComplete.
        d.method("Done", &Listener::Done).method("DoneWith", &Listener::DoneWith).method("Chain", &Listener::Chain);
    }
    void Done() { record("Done"); }
    void DoneWith(int n) { record("DoneWith " + std::to_string(n)); }
    void Chain() {
        record("Chain");
        // Most tests leave the hooks unset, and calling an empty std::function would throw.
        if (onChain) onChain();
    }
    void update() override {
        if (onUpdate) onUpdate();
    }

    // The hooks often capture a test's locals by reference, so a hook must not run after those
    // have gone out of scope.
    std::function<void()> onUpdate;
    std::function<void()> onChain;

private:
    void record(std::string what) {
        // The frame is taken at the moment of the call, which lets tests check when a completion
        // came as well as that it came.
        g_calls.push_back({std::move(what), object().name(), engine().time().frame});
    }
};

using TweenCall = void (TweenSystem::*)(Object&, const TweenOptions&);

// One of the three property kinds, with how to read and set what it tweens.
struct Property {
    const char* name;
    TweenCall to;
    TweenCall from;
    // Position and angles are read and written in world space, scale in local space. The cake has
    // no parent in the tests that use this table.
    Vec3 (*read)(const Object&);
    void (*write)(Object&, Vec3);
};

const Property kProperties[] = {
    {"move", &TweenSystem::moveTo, &TweenSystem::moveFrom, [](const Object& o) { return o.position(); },
     [](Object& o, Vec3 v) { o.setPosition(v); }},
    {"scale", &TweenSystem::scaleTo, &TweenSystem::scaleFrom, [](const Object& o) { return o.localScale(); },
     [](Object& o, Vec3 v) { o.setLocalScale(v); }},
    {"rotate", &TweenSystem::rotateTo, &TweenSystem::rotateFrom, [](const Object& o) { return o.eulerAngles(); },
     [](Object& o, Vec3 v) { o.setEulerAngles(v); }},
};

// Values that stay within 180 degrees of each other, so rotations take no short cut.
constexpr Vec3 kStart{10, 20, 30};
// 60 away from the start x of 10, so the halfway value is 40 for all three kinds.
constexpr float kGivenX = 70;

float lerpf(float a, float b, float t) { return a + (b - a) * t; }

class TweenSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global and outlives the fixture, so it is emptied before and after each
        // test.
        g_calls.clear();
        listener = &cake.addComponent<Listener>();
    }
    void TearDown() override { g_calls.clear(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.step(kFrame);
    }
    std::uint64_t frame() const { return eng.time().frame; }
    int callsOf(const std::string& what) const {
        int n = 0;
        // Compares the whole text including the argument, so "Done" does not match "DoneWith 7".
        for (const Call& c : g_calls) n += c.what == what ? 1 : 0;
        return n;
    }
    // Leaves y and z unset, which is different from setting them to 0: unset axes are not driven
    // by the tween.
    static TweenOptions xTo(float x, float time) {
        TweenOptions o;
        o.x = x;
        o.time = time;
        return o;
    }

    // The log is declared first so that it is built before the engine and destroyed after it; the
    // cake needs the engine's scene and follows it.
    testkit::LogCapture log;
    Engine eng;
    Object& cake = eng.scene().createObject("cake");
    Listener* listener = nullptr;
};

TEST_F(TweenSystemTest, LinearMoveAdvancesOneFrameAtATimeAndEndsExactlyOnTime) {
    struct Case {
        float seconds;
        bool askedInUpdate;  // else between two frames
    };
    // The 20 and 30 second rows run for 1200 and 1800 frames, enough for error from summing the
    // frame time to shift the end by a frame.
    const Case cases[] = {{1, false}, {1, true}, {0.5f, false}, {2, true}, {20, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, asked in update: " << c.askedInUpdate);
        g_calls.clear();
        cake.setPosition({0, 0, 0});
        TweenOptions o = xTo(10, c.seconds);
        o.onComplete = "Done";
        std::uint64_t asked = 0;
        if (c.askedInUpdate) {
            listener->onUpdate = [&] {
                // Update runs on each step, and asked stays 0 until the tween has been requested,
                // so it is requested once.
                if (asked != 0) return;
                eng.tweens().moveTo(cake, o);
                asked = frame();
            };
            steps(1);
            // The hook refers to this round's asked and o, which are gone in the next round.
            listener->onUpdate = nullptr;
            EXPECT_EQ(cake.position().x, 0.0f) << "moved in the frame it was asked for";
        } else {
            eng.tweens().moveTo(cake, o);
            asked = frame();
        }
        const int frames = static_cast<int>(std::lround(c.seconds * 60));
        for (int k = 1; k < frames; ++k) {
            steps(1);
            ASSERT_NEAR(cake.position().x, 10.0f * static_cast<float>(k) / static_cast<float>(frames), 1e-3f)
                << "frame " << k;
            ASSERT_TRUE(g_calls.empty()) << "completed early at frame " << k;
        }
        steps(1);
        EXPECT_EQ(cake.position().x, 10.0f);
        ASSERT_EQ(g_calls.size(), 1u);
        // The frame of the request does not count as motion. Asked in frame f, a one second tween
        // first moves in f + 1 and completes in f + 60, whether it was asked in update or between
        // frames.
        EXPECT_EQ(g_calls[0].frame, asked + static_cast<std::uint64_t>(frames));
        steps(3);
        EXPECT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(eng.tweens().count(), 0u);
    }
}

TEST_F(TweenSystemTest, UnsetAxesKeepTheirValueEvenWhenChangedMeanwhile) {
    for (const Property& p : kProperties) {
        SCOPED_TRACE(p.name);
        p.write(cake, kStart);
        (eng.tweens().*p.to)(cake, xTo(kGivenX, 1));
        steps(30);
        // Half of the way from 10 to 70 is 40.
        EXPECT_NEAR(p.read(cake).x, lerpf(kStart.x, kGivenX, 0.5f), 1e-3f);
        EXPECT_NEAR(p.read(cake).y, kStart.y, 1e-3f);
        // Other code takes over y halfway.
        p.write(cake, {p.read(cake).x, 45, kStart.z});
        steps(30);
        EXPECT_NEAR(p.read(cake).x, kGivenX, 1e-3f);
        // A tween that stored all three axes at its start and wrote them back would return y to 20
        // here.
        EXPECT_NEAR(p.read(cake).y, 45, 1e-3f);
        EXPECT_NEAR(p.read(cake).z, kStart.z, 1e-3f);
    }
}

TEST_F(TweenSystemTest, FromTweenStandsAtTheGivenValueAtOnceAndThroughItsDelay) {
    for (const Property& p : kProperties) {
        SCOPED_TRACE(p.name);
        p.write(cake, kStart);
        TweenOptions o = xTo(kGivenX, 1);
        o.delay = 0.5f;
        (eng.tweens().*p.from)(cake, o);
        // No step has run yet, so the call itself must have placed the object at the given value.
        EXPECT_NEAR(p.read(cake).x, kGivenX, 1e-3f);
        EXPECT_NEAR(p.read(cake).y, kStart.y, 1e-3f);
        steps(30);
        EXPECT_NEAR(p.read(cake).x, kGivenX, 1e-3f) << "moved during the delay";
        steps(30);
        // The first 30 frames were delay, so after 60 the tween is halfway back from 70 to 10, at
        // 40.
        EXPECT_NEAR(p.read(cake).x, lerpf(kGivenX, kStart.x, 0.5f), 1e-3f);
        steps(30);
        EXPECT_NEAR(p.read(cake).x, kStart.x, 1e-3f);
        EXPECT_NEAR(p.read(cake).z, kStart.z, 1e-3f);
    }
}

TEST_F(TweenSystemTest, ZeroTimeAppliesTheEndAtOnceAndCompletesInTheNextTweenPhase) {
    for (const Property& p : kProperties) {
        for (bool from : {false, true}) {
            SCOPED_TRACE(testing::Message() << p.name << (from ? " from" : " to"));
            g_calls.clear();
            p.write(cake, kStart);
            TweenOptions o = xTo(kGivenX, 0);
            o.onComplete = "Done";
            (eng.tweens().*(from ? p.from : p.to))(cake, o);
            // A "from" tween runs from the given value to the current one, so with no time to run
            // it ends where the object already stood. A "to" tween ends at 70.
            EXPECT_NEAR(p.read(cake).x, from ? kStart.x : kGivenX, 1e-3f);
            // The value is applied inside the call but the completion waits for a step, so callers
            // are not called back while still asking.
            EXPECT_TRUE(g_calls.empty());
            steps(1);
            EXPECT_EQ(callsOf("Done"), 1);
            steps(2);
            EXPECT_EQ(callsOf("Done"), 1);
            EXPECT_NEAR(p.read(cake).x, from ? kStart.x : kGivenX, 1e-3f);
        }
    }
}

TEST_F(TweenSystemTest, ZeroTimeAskedInUpdateCompletesInThatFramesTweenPhase) {
    TweenOptions o = xTo(3, 0);
    o.onComplete = "Done";
    bool asked = false;
    listener->onUpdate = [&] {
        if (asked) return;
        asked = true;
        eng.tweens().moveTo(cake, o);
    };
    steps(1);
    ASSERT_EQ(g_calls.size(), 1u);
    // The tween phase comes after update in the same frame, so the completion carries this very
    // frame. A tween with a duration would wait for the next frame to move.
    EXPECT_EQ(g_calls[0].frame, frame());
}

TEST_F(TweenSystemTest, CompletionGoesByNameToTheChosenReceiver) {
    Object& plate = eng.scene().createObject("plate");
    plate.addComponent<Listener>();
    struct Case {
        const char* name;
        std::string method;
        bool toPlate;
        Arg arg;
        std::vector<std::string> expected;  // "call@object"
    };
    // The argument becomes part of the recorded text, and an empty method name must mean no call
    // and no logged complaint.
    const Case cases[] = {
        {"default receiver", "Done", false, {}, {"Done@cake"}},
        {"other receiver", "Done", true, {}, {"Done@plate"}},
        {"with argument", "DoneWith", false, Arg{7}, {"DoneWith 7@cake"}},
        {"empty name", "", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        log.clear();
        cake.setPosition({});
        TweenOptions o = xTo(1, 0.25f);
        o.onComplete = c.method;
        o.onCompleteArg = c.arg;
        if (c.toPlate) o.onCompleteTarget = ObjectRef(&plate);
        eng.tweens().moveTo(cake, o);
        // The tween takes 0.25 seconds, or 15 frames, so 20 cover its completion.
        steps(20);
        std::vector<std::string> got;
        for (const Call& call : g_calls) got.push_back(call.what + "@" + call.object);
        EXPECT_EQ(got, c.expected);
        // The text after << is evaluated just when the check fails, and then the log has a first
        // line, so front() is not called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST_F(TweenSystemTest, LoopsRestartAndPingPongAlternatesWithOneCompletionPerPass) {
    struct Case {
        LoopType loop;
        // x (from 0 towards 10 over 10 frames) one frame into each of three passes
        float expectedIntoPass[3];
        float expectedAtPassEnd[3];
    };
    // At one unit per frame, the second pass of Loop starts again from 0 and reads 1 after a
    // frame, while PingPong comes back from 10 and reads 9, reaching 0 at the end of the pass.
    const Case cases[] = {
        {LoopType::Loop, {1, 1, 1}, {10, 10, 10}},
        {LoopType::PingPong, {1, 9, 1}, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        g_calls.clear();
        cake.setPosition({});
        TweenOptions o = xTo(10, 10.0f / 60.0f);
        o.loop = c.loop;
        o.onComplete = "Done";
        eng.tweens().moveTo(cake, o);
        const std::uint64_t asked = frame();
        for (int pass = 0; pass < 3; ++pass) {
            steps(1);
            EXPECT_NEAR(cake.position().x, c.expectedIntoPass[pass], 1e-3f) << "pass " << pass;
            // The frame that ends a pass shows the exact end value. The restart becomes visible
            // one frame later.
            steps(9);
            EXPECT_EQ(cake.position().x, c.expectedAtPassEnd[pass]) << "pass " << pass;
            ASSERT_EQ(g_calls.size(), static_cast<std::size_t>(pass + 1));
            EXPECT_EQ(g_calls.back().frame, asked + 10u * static_cast<std::uint64_t>(pass + 1));
        }
        // A looping tween has no end of its own and would run on into the next case.
        eng.tweens().stop(cake);
    }
}

TEST_F(TweenSystemTest, SameOptionsGoOnOtherOptionsReplace) {
    struct Case {
        const char* name;
        std::function<void(TweenOptions&)> change;
        bool replaces;
    };
    // "Other axis" sets y to 0, the value it already has. It still replaces, because what counts
    // is that the options differ, not whether the motion would.
    const Case cases[] = {
        {"identical", [](TweenOptions&) {}, false},
        {"other end", [](TweenOptions& o) { o.x = 20; }, true},
        {"other axis", [](TweenOptions& o) { o.y = 0; }, true},
        {"other time", [](TweenOptions& o) { o.time = 2; }, true},
        {"other ease", [](TweenOptions& o) { o.ease = Ease::EaseInQuad; }, true},
        {"other completion", [](TweenOptions& o) { o.onComplete = "DoneWith"; }, true},
        {"other argument", [](TweenOptions& o) { o.onCompleteArg = 3; }, true},
        {"other loop", [](TweenOptions& o) { o.loop = LoopType::Loop; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // Without this, a tween left by the previous case could be taken for the same request and
        // go on from its old progress.
        eng.tweens().stop(cake);
        cake.setPosition({});
        TweenOptions o = xTo(10, 1);
        o.onComplete = "Done";
        eng.tweens().moveTo(cake, o);
        steps(30);
        TweenOptions again = o;
        c.change(again);
        eng.tweens().moveTo(cake, again);
        // Going on or replaced, one move tween remains; a second request of the same kind does not
        // pile up.
        EXPECT_EQ(eng.tweens().countFor(cake), 1);
        // These frames complete 60 for the first tween. A replacement has had just 30: with
        // another completion, for example, it started at 5 and stands at 7.5.
        steps(30);
        if (c.replaces) {
            EXPECT_TRUE(g_calls.empty()) << "the first tween still completed";
            EXPECT_NE(cake.position().x, 10.0f) << "the first tween still ran to its end";
        } else {
            EXPECT_EQ(cake.position().x, 10.0f);
            EXPECT_EQ(callsOf("Done"), 1);
        }
    }
}

TEST_F(TweenSystemTest, SameSpeedTweenAskedAgainGoesOn) {
    TweenOptions o = xTo(10, 1);
    // Speed takes the place of time: 10 units at 5 per second make 120 frames, in spite of the
    // time of 1 in the options.
    o.speed = 5;  // two seconds
    o.ease = Ease::EaseInQuad;
    o.onComplete = "Done";
    eng.tweens().moveTo(cake, o);
    steps(60);
    // Here 2.5 units are done and 7.5 remain, which at speed 5 would make a new tween of 1.5
    // seconds. The repeat must be recognised by its options and not by a duration worked out
    // afresh.
    eng.tweens().moveTo(cake, o);
    steps(30);
    // 90 of 120 frames are 0.75 of the time, and the quadratic ease squares that: 10 * 0.5625 =
    // 5.625.
    EXPECT_NEAR(cake.position().x, 10 * 0.75f * 0.75f, 1e-3f);
    steps(30);
    EXPECT_EQ(cake.position().x, 10.0f);
    EXPECT_EQ(callsOf("Done"), 1);
}

TEST_F(TweenSystemTest, ANewKindRunsBesideAndFromReplacesTo) {
    eng.tweens().moveTo(cake, xTo(10, 1));
    eng.tweens().scaleTo(cake, xTo(3, 1));
    EXPECT_EQ(eng.tweens().countFor(cake), 2);
    // No step has run, so the cake is still at 0. The new tween goes from -10 back to 0, which is
    // why x ends at 0 and not at 10.
    eng.tweens().moveFrom(cake, xTo(-10, 1));
    EXPECT_EQ(eng.tweens().countFor(cake), 2);
    steps(60);
    EXPECT_EQ(cake.position().x, 0.0f);
    EXPECT_EQ(cake.localScale().x, 3.0f);
}

TEST_F(TweenSystemTest, RotateToTakesTheShorterWayFromTheAngleReadIn0To360) {
    struct Case {
        float start, target, turn;
    };
    // The start is first brought into 0 to 360, then one full turn is taken off if the difference
    // exceeds 180. From -30, read as 330, to 10 is -320 and becomes 40. Just one turn is removed,
    // so 350 to 1090 is 740 and becomes 380, which still spins past a full circle.
    const Case cases[] = {
        {350, 10, 20},   {10, 350, -20}, {90, 300, -150},   {300, 90, 150},   {370, 350, -20},
        {-30, 10, 40},   {350, 730, 20}, {350, 1090, 380},  {10, 1070, 700},  {200, -170, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        cake.setLocalEulerAngles({0, 0, c.start});
        TweenOptions o;
        o.z = c.target;
        o.time = 1;
        eng.tweens().rotateTo(cake, o);
        for (int k = 1; k <= 60; ++k) {
            steps(1);
            const float expected = wrapDegrees(c.start + c.turn * static_cast<float>(k) / 60.0f);
            float diff = std::fabs(wrapDegrees(cake.localEulerAngles().z) - expected);
            // Measures the difference around the circle: 359.99 against 0.01 is 0.02 apart and not
            // 359.98.
            diff = std::min(diff, 360.0f - diff);
            ASSERT_LT(diff, 1e-2f) << "frame " << k << " at " << cake.localEulerAngles().z;
        }
        // The end is exact but wrapped, so a target of 1070 reads back as 350.
        EXPECT_EQ(cake.localEulerAngles().z, wrapDegrees(c.target));
    }
}

TEST_F(TweenSystemTest, WorldOrLocalUnderARotatedShiftedParent) {
    Object& tray = eng.scene().createObject("tray");
    tray.setPosition({4, 0, 0});
    tray.setEulerAngles({0, 0, 30});
    cake.setParent(&tray, false);
    struct Case {
        bool rotate;
        bool local;
        float worldX, localX;  // x of position, or z angle for rotations
    };
    // The parent sits at x = 4, turned by 30 degrees. World x 6 is 2 past it, which is 2 * cos 30
    // = 1.732 on the parent's axis; local x 6 lies at 4 + 6 * cos 30 = 9.196 in the world. For
    // angles the parent's 30 is simply added or taken away: world 60 is local 30, and local 60 is
    // world 90.
    const Case cases[] = {
        {false, false, 6, 2 * std::cos(kPi / 6)},
        {false, true, 4 + 6 * std::cos(kPi / 6), 6},
        {true, false, 60, 30},
        {true, true, 90, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotate " << c.rotate << " local " << c.local);
        cake.setLocalPosition({});
        cake.setLocalEulerAngles({});
        TweenOptions o;
        o.local = c.local;
        if (c.rotate) {
            o.z = 60;
            eng.tweens().rotateTo(cake, o);
        } else {
            o.x = 6;
            eng.tweens().moveTo(cake, o);
        }
        steps(60);
        if (c.rotate) {
            EXPECT_NEAR(cake.eulerAngles().z, c.worldX, 1e-3f);
            EXPECT_NEAR(cake.localEulerAngles().z, c.localX, 1e-3f);
        } else {
            EXPECT_NEAR(cake.position().x, c.worldX, 1e-4f);
            EXPECT_NEAR(cake.localPosition().x, c.localX, 1e-4f);
        }
    }
}

TEST_F(TweenSystemTest, SpeedSetsTheDuration) {
    struct Case {
        const char* name;
        TweenCall call;
        Vec3 start;
        TweenOptions options;
        int frames;
    };
    auto with = [](float x, float y, float speed) {
        TweenOptions o;
        o.x = x;
        o.y = y;
        o.speed = speed;
        o.time = 7;  // ignored
        return o;
    };
    // Duration is distance over speed, with the distance measured over the axes together: 3 and 4
    // make 5, and 5 at 10 per second is 30 frames. The scale row covers 3 units at 1.5 per second,
    // so 120 frames.
    const Case cases[] = {
        {"move 10 at 5", &TweenSystem::moveTo, {0, 0, 0}, with(10, 0, 5), 120},
        {"move 3-4-5 at 10", &TweenSystem::moveTo, {0, 0, 0}, with(3, 4, 10), 30},
        {"rotate 45 at 90", &TweenSystem::rotateTo, {0, 0, 0}, with(45, 0, 90), 30},
        {"scale 1 to 4 at 1.5", &TweenSystem::scaleTo, {1, 1, 1}, with(4, 1, 1.5f), 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // The row for the call is found by comparing member pointers, and its writer sets the
        // start value on the matching property.
        for (const Property& p : kProperties)
            if (p.to == c.call) p.write(cake, c.start);
        TweenOptions o = c.options;
        o.onComplete = "Done";
        (eng.tweens().*c.call)(cake, o);
        // Stopping one frame short and then taking one more pins the duration to the exact frame.
        steps(c.frames - 1);
        EXPECT_TRUE(g_calls.empty());
        steps(1);
        EXPECT_EQ(callsOf("Done"), 1);
    }
}

TEST_F(TweenSystemTest, PauseResumeStopActOnPropertyTweensOnly) {
    cake.setPosition({});
    eng.tweens().moveTo(cake, xTo(10, 1));
    eng.tweens().scaleTo(cake, xTo(3, 1));
    bool punchDone = false;
    eng.tweens().punchRotation(cake, {0, 0, 30}, 1).onComplete([&] { punchDone = true; });
    steps(30);
    eng.tweens().pause(cake);
    const float x = cake.position().x;
    const float s = cake.localScale().x;
    const float z0 = cake.localEulerAngles().z;
    steps(10);
    EXPECT_EQ(cake.position().x, x);
    EXPECT_EQ(cake.localScale().x, s);
    // The punch comes from a shortcut call and must keep running through a pause of the property
    // tweens.
    EXPECT_NE(cake.localEulerAngles().z, z0) << "the shortcut tween was paused too";
    eng.tweens().resume(cake);
    steps(20);
    EXPECT_TRUE(punchDone);
    // Of the 60 frames stepped so far, 10 passed in the pause, so the move has had 50 of its 60
    // and stands at 8.33. The punch has had all 60 and is done.
    EXPECT_NEAR(cake.position().x, 10.0f * 50 / 60, 1e-3f);
    eng.tweens().stop(cake);
    const float stoppedAt = cake.position().x;
    EXPECT_EQ(eng.tweens().countFor(cake), 0);
    steps(30);
    EXPECT_EQ(cake.position().x, stoppedAt);

    bool jumped = false;
    eng.tweens().jump(cake, {1, 1, 0}, 2, 1, 0.5f).onComplete([&] { jumped = true; });
    // Neither stop nor pause may touch the jump, which completes after its 30 frames.
    eng.tweens().stop(cake);
    eng.tweens().pause(cake);
    steps(30);
    EXPECT_TRUE(jumped);
}

TEST_F(TweenSystemTest, GamePauseStopsTweens) {
    eng.tweens().moveTo(cake, xTo(10, 1));
    steps(30);
    eng.setPaused(true);
    steps(30);
    // The steps taken while paused still run frames, but the tween gets no time from them and
    // stays halfway.
    EXPECT_NEAR(cake.position().x, 5, 1e-3f);
    eng.setPaused(false);
    steps(30);
    EXPECT_EQ(cake.position().x, 10.0f);
}

TEST_F(TweenSystemTest, TweenOfADestroyedObjectEndsQuietly) {
    struct Case {
        const char* name;
        float time;
        bool immediate;
        int framesBefore;
    };
    // The rows cross queued with immediate destruction, and a tween in motion with one still
    // waiting. The delay of 0.2 seconds is 12 frames, so after 30 frames the motion is 18 frames
    // in.
    const Case cases[] = {
        {"queued, mid-way", 1, false, 30},
        {"at once, mid-way", 1, true, 30},
        {"at once, zero time", 0, true, 0},
        {"queued, in delay", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        log.clear();
        Object& pie = eng.scene().createObject("pie");
        pie.addComponent<Listener>();
        TweenOptions o = xTo(10, c.time);
        o.onComplete = "Done";
        o.delay = 0.2f;
        eng.tweens().moveTo(pie, o);
        eng.tweens().scaleTo(pie, o);
        steps(c.framesBefore);
        if (c.immediate)
            eng.scene().destroyImmediate(pie);
        else
            eng.scene().destroy(pie);
        // Delay and motion together take at most 72 frames, so a completion that survived the
        // object would show up within these 90.
        steps(90);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(eng.tweens().count(), 0u);
    }
}

TEST_F(TweenSystemTest, ZeroTimeTweenOfAnObjectGoneBeforeItsCompletionCallsNothing) {
    Object& pie = eng.scene().createObject("pie");
    pie.addComponent<Listener>();
    TweenOptions o = xTo(10, 0);
    o.onComplete = "Done";
    eng.tweens().moveTo(pie, o);
    // The zero time tween has already applied its end but its completion is still pending, so its
    // receiver disappears between the two.
    eng.scene().destroyImmediate(pie);
    steps(2);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(TweenSystemTest, ToTweenReadsItsStartWhenTheDelayEnds) {
    // The delay of 15 seconds lasts 900 frames and would show any drift in counting it.
    for (float delay : {0.5f, 15.0f}) {
        SCOPED_TRACE(delay);
        g_calls.clear();
        cake.setPosition({});
        TweenOptions o = xTo(10, 1);
        o.delay = delay;
        o.onComplete = "Done";
        eng.tweens().moveTo(cake, o);
        const std::uint64_t asked = frame();
        const int delayFrames = static_cast<int>(std::lround(delay * 60));
        steps(delayFrames - 5);
        EXPECT_EQ(cake.position().x, 0.0f);
        // Moved 5 frames before the delay ends, so the tween has to start from 4, and halfway to
        // 10 it is at 7.
        cake.setPosition({4, 0, 0});
        steps(5 + 30);
        EXPECT_NEAR(cake.position().x, 7, 1e-3f);
        steps(30);
        EXPECT_EQ(cake.position().x, 10.0f);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].frame, asked + static_cast<std::uint64_t>(delayFrames + 60));
    }
}

// Written out here so that the engine's curve is compared with an independent one. It is 0 at 0
// and 1 at 1 but overshoots between: at t = 0.5 it gives about 1.051, so a scale going from 1 to 3
// passes through 3.10.
float springCurve(float t) {
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

TEST_F(TweenSystemTest, EaseChosenByNameOrNumberShapesTheTween) {
    struct Case {
        const char* name;
        int number;
        float (*curve)(float);
    };
    const Case cases[] = {
        {"spring", 22, springCurve},
        {"linear", 21, [](float t) { return t; }},
        {"easeInQuad", 0, [](float t) { return t * t; }},
        {"easeOutQuad", 1, [](float t) { return 1 - (1 - t) * (1 - t); }},
    };
    for (const Case& c : cases) {
        for (bool byName : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (byName ? " by name" : " by number"));
            const auto ease = byName ? easeFromName(c.name) : easeFromNumber(c.number);
            // Stops the test before the empty optional would be dereferenced below.
            ASSERT_TRUE(ease.has_value());
            cake.setLocalScale({1, 1, 1});
            TweenOptions o = xTo(3, 1);
            o.ease = *ease;
            eng.tweens().scaleTo(cake, o);
            for (int k = 1; k <= 60; ++k) {
                steps(1);
                // Samples each tenth of the duration, which is every sixth frame.
                if (k % 6 != 0) continue;
                const float t = static_cast<float>(k) / 60.0f;
                EXPECT_NEAR(cake.localScale().x, 1 + 2 * c.curve(t), 1e-4f) << "frame " << k;
            }
            EXPECT_EQ(cake.localScale().x, 3.0f);
        }
    }
}

TEST_F(TweenSystemTest, ACompletionThatReplacesAnotherFinishingTweenDoesNotEndTheNewOne) {
    // Both end in the same frame; the first one's completion swaps the second
    // object's tween for a new one, which must run its full time.
    Object& plate = eng.scene().createObject("plate");
    plate.addComponent<Listener>();
    // Runs inside the tween phase of frame 60, when the plate's first tween is ending as well. The
    // new tween must not inherit that ending, whichever way the system keeps track of finished
    // tweens.
    listener->onChain = [&] {
        eng.tweens().stop(plate);
        TweenOptions o = xTo(2, 1);
        o.onComplete = "Done";
        eng.tweens().scaleTo(plate, o);
    };
    TweenOptions first = xTo(1, 1);
    first.onComplete = "Chain";
    eng.tweens().moveTo(cake, first);
    eng.tweens().moveTo(plate, xTo(1, 1));
    steps(60);
    ASSERT_EQ(callsOf("Chain"), 1);
    EXPECT_EQ(callsOf("Done"), 0);
    // The new tween starts in frame 60 and has to complete in frame 120, so 59 more steps must
    // bring nothing and one more the call.
    steps(59);
    EXPECT_EQ(callsOf("Done"), 0);
    steps(1);
    EXPECT_EQ(callsOf("Done"), 1);
    EXPECT_EQ(plate.localScale().x, 2.0f);
}

TEST_F(TweenSystemTest, ACompletionMayStartTheNextTweenOfTheSameKind) {
    TweenOptions back = xTo(0, 0.5f);
    TweenOptions out = xTo(10, 0.5f);
    out.onComplete = "Chain";
    // Asked from within the completion of a move on the same object, so the finished tween must
    // neither block the new one nor be mistaken for it.
    listener->onChain = [&] { eng.tweens().moveTo(cake, back); };
    eng.tweens().moveTo(cake, out);
    steps(30);
    EXPECT_EQ(cake.position().x, 10.0f);
    steps(30);
    EXPECT_EQ(cake.position().x, 0.0f);
    // The way back names no completion, so the chain runs once and stops.
    EXPECT_EQ(callsOf("Chain"), 1);
}

}  // namespace
