// The self-starting effects that run one property tween on their own object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "effects/EffectScene.h"
#include "platform/tween/TweenSystem.h"

namespace {

using effects_test::angleApart;
using effects_test::EffectTest;
using engine::Vec3;

class AttentionTweenTest : public EffectTest {};

float outSine(float u) { return std::sin(u * engine::kPi / 2); }
float linear(float u) { return u; }

// Where a ping-pong tween from a to b of the given pass length stands after t seconds.
Vec3 pingPongAt(Vec3 a, Vec3 b, double pass, double t, float (*ease)(float)) {
    const double phase = std::fmod(t, 2 * pass);
    const bool back = phase >= pass;
    const auto u = static_cast<float>((back ? phase - pass : phase) / pass);
    const Vec3 from = back ? b : a;
    const Vec3 to = back ? a : b;
    return from + (to - from) * ease(u);
}

enum class Watched { Position, Scale, AngleZ };

Vec3 read(const engine::Object& o, Watched watched) {
    switch (watched) {
        case Watched::Position:
            return o.position();
        case Watched::Scale:
            return o.localScale();
        case Watched::AngleZ:
            return {0, 0, o.eulerAngles().z};
    }
    return {};
}

// Each effect on an object placed by a scene file, checked on every frame of
// its first seconds against where it should stand. The rotations are
// linear, so their paths are triangles (ping-pong), a saw (loop) or a ramp.
TEST_F(AttentionTweenTest, EachEffectFollowsItsPathFrameByFrame) {
    struct Case {
        const char* type;
        const char* placement;  // the object's transform keys in the scene file
        Watched watched;
        double seconds;  // how long to watch
        double pass;     // seconds of one pass
        std::function<Vec3(double)> expected;
        float tolerance;
    };
    const double buttonPass = 10.0 / 45.0;
    const Case cases[] = {
        {"niddle", R"("rotation": [0, 0, 0])", Watched::AngleZ, 3, 0.7,
         [](double t) {
             return pingPongAt({0, 0, -5}, {0, 0, 5}, 0.7, t, linear);
         },
         1e-2f},
        {"ButtonEffect", R"("rotation": [0, 0, 0])", Watched::AngleZ, 2, buttonPass,
         [=](double t) {
             return pingPongAt({0, 0, 5}, {0, 0, -5}, buttonPass, t, linear);
         },
         1e-2f},
        // Two whole turns a pass at 45 degrees a second, so the spin never stops.
        {"LoopRotate", R"("rotation": [0, 0, 0])", Watched::AngleZ, 40, 16,
         [](double t) {
             return Vec3{0, 0, static_cast<float>(-45 * std::fmod(t, 16.0))};
         },
         2e-2f},
        // From 5 the long way to -15000 (less one turn), at 20 degrees a second.
        {"Rotation", R"("rotation": [0, 0, 0])", Watched::AngleZ, 760, 14645.0 / 20,
         [](double t) {
             return Vec3{0, 0, static_cast<float>(5 - 20 * std::min(t, 14645.0 / 20))};
         },
         0.2f},
        {"SimpleScale", R"("scale": [1, 1, 2])", Watched::Scale, 3, 1,
         [](double t) {
             return pingPongAt({1, 1, 2}, {0.8f, 0.8f, 2}, 1, t, linear);
         },
         1e-4f},
        // The target's depth is 0, so an arrow placed in depth moves in depth too.
        {"LeftArrowEffect", R"("position": [1, 2, 5])", Watched::Position, 2, 0.5,
         [](double t) {
             return pingPongAt({1, 2, 5}, {1.2f, 2, 0}, 0.5, t, outSine);
         },
         1e-4f},
        {"rightarrow", R"("position": [1, 2, 0])", Watched::Position, 2, 0.5,
         [](double t) {
             return pingPongAt({1, 2, 0}, {0.8f, 2, 0}, 0.5, t, outSine);
         },
         1e-4f},
        {"DownArrowEffect", R"("position": [1, 2, 0])", Watched::Position, 2, 0.5,
         [](double t) {
             return pingPongAt({1, 2, 0}, {1, 1.8f, 0}, 0.5, t, outSine);
         },
         1e-4f},
        {"arrowneweffect", R"("position": [1, 2, 0])", Watched::Position, 2, 0.5,
         [](double t) {
             return pingPongAt({1, 2, 0}, {0.8f, 1.8f, 0}, 0.5, t, outSine);
         },
         1e-4f},
    };
    // One object per effect, all in one scene, each named after its effect.
    std::string scene = R"({"objects": [)";
    for (const Case& c : cases) {
        if (&c != cases) scene += ", ";
        scene += std::string(R"({"name": ")") + c.type + "\", " + c.placement + R"(, "components": [{"type": ")" +
                 c.type + R"("}]})";
    }
    build((scene + "]}").c_str());
    eng.step(effects_test::kFrame);  // the starts; tweens move from the next frame on

    double longest = 0;
    for (const Case& c : cases) longest = std::max(longest, c.seconds);
    for (int frame = 0; frame <= static_cast<int>(longest * 60); ++frame) {
        if (frame > 0) eng.step(effects_test::kFrame);
        const double t = frame * effects_test::kFrame;
        for (const Case& c : cases) {
            if (t > c.seconds) continue;
            const Vec3 got = read(object(c.type), c.watched);
            // The frame that ends a pass shows the pass's end; what it ran over comes in the next.
            const double passEnd = std::floor(t / c.pass + 1e-9) * c.pass;
            const Vec3 want = c.expected(passEnd > t - effects_test::kFrame + 1e-9 ? passEnd : t);
            if (c.watched == Watched::AngleZ) {
                ASSERT_LT(angleApart(got.z, want.z), c.tolerance)
                    << c.type << " at " << t << " s: " << got.z << " for " << want.z;
            } else {
                ASSERT_LT(effects_test::distance(got, want), c.tolerance)
                    << c.type << " at " << t << " s: " << engine::toString(got) << " for " << engine::toString(want);
            }
        }
    }
}

// The elastic pulses overshoot on the way, so only their pass ends are pinned.
TEST_F(AttentionTweenTest, ElasticScalesTurnAtTheirPassEnds) {
    build(R"({"objects": [
        {"name": "button", "scale": [1, 1, 2], "components": [{"type": "ScaleBtnEffect"}]},
        {"name": "jelly", "scale": [1, 1, 2], "components": [{"type": "jellyeffect"}]}
    ]})");
    struct Sample {
        const char* object;
        double at;  // seconds after the start frame
        Vec3 scale;
    };
    // The jelly's squeeze hands over to the wobble when its first pass ends at
    // 0.3 s; the wobble then turns every 0.8 s and the squeeze never returns.
    const Sample samples[] = {
        {"jelly", 0.3, {0.9f, 1, 2}}, {"button", 0.5, {1.1f, 1.1f, 2}}, {"button", 1.0, {1, 1, 2}},
        {"jelly", 1.1, {1, 0.9f, 2}}, {"button", 1.5, {1.1f, 1.1f, 2}}, {"jelly", 1.9, {0.9f, 1, 2}},
        {"jelly", 2.7, {1, 0.9f, 2}},
    };
    eng.step(effects_test::kFrame);
    int stepped = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << s.object << " at " << s.at << " s");
        const int frame = static_cast<int>(s.at * 60 + 0.5);
        stepFrames(frame - stepped);
        stepped = frame;
        EXPECT_LT(effects_test::distance(object(s.object).localScale(), s.scale), 1e-4f)
            << engine::toString(object(s.object).localScale());
    }
}

TEST_F(AttentionTweenTest, SimpleScaleStoppedMidPassKeepsItsScale) {
    build(R"({"objects": [{"name": "kettle", "components": [{"type": "SimpleScale"}]}]})");
    engine::Object& kettle = object("kettle");
    stepFrames(1 + 30);
    const Vec3 halfway{0.9f, 0.9f, 1};
    ASSERT_LT(effects_test::distance(kettle.localScale(), halfway), 1e-4f);
    eng.tweens().stop(kettle);
    stepSeconds(2);
    EXPECT_LT(effects_test::distance(kettle.localScale(), halfway), 1e-4f);
}

}  // namespace
