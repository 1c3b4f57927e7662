/*
 * Checks jumpPosition, punchOffset and shakeOffset as pure functions of time, with no engine or
 * scene. The tests sample a curve over normalised time from 0 to 1 and either compare points with
 * values worked out by hand or reduce the samples to a 1-D series, whose turning points and sign
 * changes are then counted. Exact equality is asked at the ends and for clamped settings, while
 * tolerances are kept for points in between, where float rounding shows. Tables of cases are
 * shared by the tests of a group, so a new row in one is run through several checks.
 */
#include "platform/tween/ShortcutCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace engine {

// GoogleTest finds this through argument-dependent lookup, so it has to stay in engine and outside
// the unnamed namespace below. Without it a failed comparison would print a Vec3 as raw bytes.
void PrintTo(const Vec3& v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

namespace {

// Loops run from 0 to kSteps inclusive, which gives 4001 samples spaced 0.00025 apart with both
// ends among them.
constexpr int kSteps = 4000;

// The cast comes before the division, since int by int would give 0 for all samples but the last.
// At i = kSteps the result is exactly 1.
float sampleTime(int i) { return static_cast<float>(i) / kSteps; }

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float lerpf(float a, float b, float t) { return a + (b - a) * t; }

// Values at the turning points of a sampled 1-D curve, in order.
std::vector<float> extremes(const std::vector<float>& values) {
    std::vector<float> found;
    // Writing i + 1 < size() rather than i < size() - 1 keeps an empty vector from wrapping the
    // unsigned size. The first and last samples are not reported, as they lack a neighbour on one
    // side.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        const float before = values[i] - values[i - 1];
        const float after = values[i + 1] - values[i];
        // The strict test before and the loose one after make a flat top count once: in {0, 1, 1,
        // 0} the first 1 is taken (+1, then 0) and the second is not, because its own "before" is
        // 0. A flat stretch inside a rise is counted as well.
        if ((before > 0 && after <= 0) || (before < 0 && after >= 0)) found.push_back(values[i]);
    }
    return found;
}

// Samples within the dead zone are skipped and the last clear sign is remembered, so {1, 0, -1}
// counts one change and {1, 0, 1} none. Rounding noise around zero therefore adds no changes.
int signChanges(const std::vector<float>& values, float deadZone) {
    int changes = 0;
    int sign = 0;
    for (float v : values) {
        const int s = v > deadZone ? 1 : (v < -deadZone ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign) ++changes;
        if (s != 0) sign = s;
    }
    return changes;
}

// ---- jump ----

struct JumpCase {
    Vec3 start, end;
    float power;
    int jumps;
};

// The rows cover a plain hop, several hops on level ground, a start at 1e5 where floats are
// coarse, and a negative power that hops downwards.
const JumpCase kJumps[] = {
    {{0.1f, 0.2f, 0.3f}, {7.7f, -3.3f, 1.1f}, 2.5f, 1},
    {{-4.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 0.0f}, 1.0f, 3},
    {{1e5f, 0.7f, -2.0f}, {0.3f, 9.1f, 5.0f}, 0.75f, 4},
    {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, -2.0f, 2},
};

TEST(JumpPositionTest, StartsOnStartAndLandsExactlyOnEnd) {
    for (const JumpCase& c : kJumps) {
        EXPECT_EQ(jumpPosition(c.start, c.end, c.power, c.jumps, 0.0f), c.start);
        EXPECT_EQ(jumpPosition(c.start, c.end, c.power, c.jumps, 1.0f), c.end);
        // Times outside 0 to 1 hold the nearer end instead of extrapolating.
        EXPECT_EQ(jumpPosition(c.start, c.end, c.power, c.jumps, 1.25f), c.end);
        EXPECT_EQ(jumpPosition(c.start, c.end, c.power, c.jumps, -0.5f), c.start);
    }
}

TEST(JumpPositionTest, MovesLinearlyAndHopsAboveTheBaseLine) {
    for (const JumpCase& c : kJumps) {
        // Float error grows with the size of the coordinates, so the tolerance grows with the
        // distance: about 8e-5 for the 8 unit row and about 1 for the row that starts at 1e5.
        const float scale = std::max(1.0f, Vec3::distance(c.start, c.end)) * 1e-5f;
        float highest = 0.0f;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = sampleTime(i);
            const Vec3 p = jumpPosition(c.start, c.end, c.power, c.jumps, t);
            EXPECT_NEAR(p.x, lerpf(c.start.x, c.end.x, t), scale) << "t = " << t;
            EXPECT_NEAR(p.z, lerpf(c.start.z, c.end.z, t), scale) << "t = " << t;
            // Dividing by the power normalises the hop height to the range 0 to 1 and also turns a
            // downward hop positive: with power -2, a point 2 below the base line gives -2 / -2 =
            // 1.
            const float hop = (p.y - lerpf(c.start.y, c.end.y, t)) / c.power;
            EXPECT_GE(hop, -1e-4f) << "t = " << t;
            highest = std::max(highest, hop);
        }
        // The peak may fall between two samples. With three jumps the first one is at t = 1/6,
        // which is sample 666.67, hence a tolerance here.
        EXPECT_NEAR(highest, 1.0f, 1e-4f);
    }
}

TEST(JumpPositionTest, TouchesBaseLineBetweenHopsAndPeaksAtPower) {
    for (const JumpCase& c : kJumps) {
        for (int k = 0; k < c.jumps; ++k) {
            // With three jumps and k = 1 the hop leaves the base line at 1/3 and peaks at 1.5 / 3
            // = 0.5.
            const float between = static_cast<float>(k) / c.jumps;
            const float middle = (k + 0.5f) / c.jumps;
            const Vec3 low = jumpPosition(c.start, c.end, c.power, c.jumps, between);
            const Vec3 high = jumpPosition(c.start, c.end, c.power, c.jumps, middle);
            EXPECT_NEAR(low.y, lerpf(c.start.y, c.end.y, between), 1e-4f) << "hop " << k;
            EXPECT_NEAR(high.y, lerpf(c.start.y, c.end.y, middle) + c.power, 1e-4f) << "hop " << k;
        }
    }
}

TEST(JumpPositionTest, FewerThanOneJumpHopsOnce) {
    const Vec3 start{1, 2, 3}, end{4, 5, 6};
    for (int jumps : {0, -1, -100}) {
        for (int i = 0; i <= 100; ++i) {
            const float t = i / 100.0f;
            EXPECT_EQ(jumpPosition(start, end, 2.0f, jumps, t), jumpPosition(start, end, 2.0f, 1, t));
        }
    }
}

// ---- punch ----

std::vector<float> punchAlong(Vec3 punch, int vibrato, float elasticity) {
    // Projecting on the unit axis keeps the sign, so forward swings come out positive and back
    // swings negative. The punch must not be zero, because it is divided by its length.
    const Vec3 axis = punch / punch.length();
    std::vector<float> values;
    for (int i = 0; i <= kSteps; ++i) {
        values.push_back(dot(punchOffset(punch, vibrato, elasticity, sampleTime(i)), axis));
    }
    return values;
}

const Vec3 kPunch{0.5f, -2.0f, 1.0f};

TEST(PunchOffsetTest, StartsAndEndsExactlyAtRest) {
    // The largest int is included because arithmetic on vibrato, such as adding one, would
    // overflow there.
    for (int vibrato : {1, 2, 5, 10, 1000, std::numeric_limits<int>::max()}) {
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(punchOffset(kPunch, vibrato, elasticity, 0.0f), Vec3{});
            EXPECT_EQ(punchOffset(kPunch, vibrato, elasticity, 1.0f), Vec3{});
            EXPECT_EQ(punchOffset(kPunch, vibrato, elasticity, 3.0f), Vec3{});
            // Guards against a curve that is still away from rest and snaps to zero at the last
            // moment.
            EXPECT_LT(punchOffset(kPunch, vibrato, elasticity, 0.9999f).length(), 1e-3f);
        }
    }
}

TEST(PunchOffsetTest, FirstSwingIsFullStrengthAlongThePunch) {
    for (int vibrato : {1, 3, 8}) {
        for (float elasticity : {0.0f, 0.6f, 1.0f}) {
            const std::vector<float> turns = extremes(punchAlong(kPunch, vibrato, elasticity));
            ASSERT_FALSE(turns.empty());
            EXPECT_NEAR(turns.front(), kPunch.length(), 1e-3f) << vibrato << " / " << elasticity;
            for (int i = 0; i <= 200; ++i) {
                const Vec3 offset = punchOffset(kPunch, vibrato, elasticity, i / 200.0f);
                // The cross product of parallel vectors is zero, so this holds the offset to the
                // punch's line for both forward and back swings.
                EXPECT_LT(cross(offset, kPunch).length(), 1e-4f);
            }
        }
    }
}

TEST(PunchOffsetTest, MoreVibratoSwingsMoreOften) {
    // Starting at -1 lets a vibrato of 1 pass with no sign change at all.
    int previous = -1;
    for (int vibrato = 1; vibrato <= 10; ++vibrato) {
        const int changes = signChanges(punchAlong(kPunch, vibrato, 1.0f), 1e-5f);
        EXPECT_GT(changes, previous) << "vibrato " << vibrato;
        previous = changes;
    }
}

TEST(PunchOffsetTest, SwingsDecayAndElasticityScalesTheBackSwings) {
    for (int vibrato : {2, 5, 9}) {
        const std::vector<float> full = extremes(punchAlong(kPunch, vibrato, 1.0f));
        ASSERT_GE(full.size(), 2u);
        for (std::size_t i = 1; i < full.size(); ++i) {
            EXPECT_LT(std::abs(full[i]), std::abs(full[i - 1])) << "vibrato " << vibrato << " swing " << i;
            // A negative product means that neighbouring swings lie on opposite sides of rest.
            EXPECT_LT(full[i] * full[i - 1], 0.0f) << "vibrato " << vibrato << " swing " << i;
        }
        // Same swing pattern at lower elasticity: forward swings untouched, back swings shortened.
        for (float elasticity : {0.25f, 0.5f}) {
            const std::vector<float> soft = extremes(punchAlong(kPunch, vibrato, elasticity));
            ASSERT_EQ(soft.size(), full.size());
            for (std::size_t i = 0; i < full.size(); ++i) {
                // Only back swings are scaled: at elasticity 0.25 a forward swing of 2 stays 2,
                // while a back swing of -1.6 is expected at -0.4.
                const float expected = full[i] > 0 ? full[i] : full[i] * elasticity;
                EXPECT_NEAR(soft[i], expected, 1e-3f) << "vibrato " << vibrato << " swing " << i;
            }
        }
    }
}

TEST(PunchOffsetTest, FullElasticitySwingsBackOnTheSameLinearDecay) {
    for (int vibrato : {2, 4, 7}) {
        const std::vector<float> turns = extremes(punchAlong(kPunch, vibrato, 1.0f));
        ASSERT_EQ(turns.size(), static_cast<std::size_t>(vibrato));
        // Evenly spaced sizes, with the step that reaches zero one swing after the last.
        const float step = kPunch.length() / vibrato;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            // The punch is about 2.291 long, so a vibrato of 4 gives a step of 0.573 and swings of
            // 2.291, 1.718, 1.146 and 0.573. One more step would reach zero, where the curve ends.
            EXPECT_NEAR(std::abs(turns[i]), kPunch.length() - step * i, 1e-3f)
                << "vibrato " << vibrato << " swing " << i;
        }
    }
}

TEST(PunchOffsetTest, ZeroElasticityNeverCrossesTheRestPoint) {
    for (int vibrato : {1, 2, 5, 10}) {
        const std::vector<float> along = punchAlong(kPunch, vibrato, 0.0f);
        EXPECT_GE(*std::min_element(along.begin(), along.end()), -1e-6f) << "vibrato " << vibrato;
        // The integer division makes this at least 1 turning point for a vibrato of 1 and at least
        // 3 for a vibrato of 5, so a curve that merely rises and sinks once fails at higher
        // vibrato.
        EXPECT_GT(extremes(along).size(), static_cast<std::size_t>(vibrato / 2)) << "still bounces";
    }
}

// Vibrato below 1 acts as 1 and elasticity is held to 0 to 1. The results must match bit for bit,
// so the clamping has to happen before any other use of the settings.
TEST(PunchOffsetTest, OutOfRangeSettingsAreClamped) {
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        EXPECT_EQ(punchOffset(kPunch, 0, 0.5f, t), punchOffset(kPunch, 1, 0.5f, t));
        EXPECT_EQ(punchOffset(kPunch, -4, 0.5f, t), punchOffset(kPunch, 1, 0.5f, t));
        EXPECT_EQ(punchOffset(kPunch, 4, 3.0f, t), punchOffset(kPunch, 4, 1.0f, t));
        EXPECT_EQ(punchOffset(kPunch, 4, -1.0f, t), punchOffset(kPunch, 4, 0.0f, t));
    }
}

// ---- shake ----

struct ShakeCase {
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

// The rows mix idle axes, a negative strength, single-axis shakes, no randomness and full
// randomness, and a vibrato at the top of the int range.
const ShakeCase kShakes[] = {
    {{1, 1, 0}, 10, 90, true},  {{2, 0.5f, 0}, 6, 180, false}, {{1, 2, 3}, 12, 45, true},
    {{-1, 0, 4}, 5, 0, false},  {{0, 0, 20}, 8, 90, true},     {{0.3f, 0.3f, 0.3f}, 30, 180, false},
    {{1, 2, 3}, 7, 0, true},   {{1, 1, 1}, std::numeric_limits<int>::max(), 30, true},
};

TEST(ShakeOffsetTest, StartsAndEndsExactlyAtRest) {
    for (const ShakeCase& c : kShakes) {
        for (std::uint32_t seed : {0u, 1u, 77u, 0xffffffffu}) {
            EXPECT_EQ(shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, seed, 0.0f), Vec3{});
            EXPECT_EQ(shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, seed, 1.0f), Vec3{});
            EXPECT_EQ(shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, seed, 2.0f), Vec3{});
        }
    }
}

TEST(ShakeOffsetTest, SameSeedRepeatsAndOtherSeedsDiffer) {
    for (const ShakeCase& c : kShakes) {
        bool differs = false;
        for (int i = 0; i <= 400; ++i) {
            const float t = i / 400.0f;
            const Vec3 a = shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, 42, t);
            EXPECT_EQ(a, shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, 42, t));
            // One differing sample is enough, as two seeds may agree at some times, and do at both
            // ends. The rows with randomness 0 and the single-axis row must differ by seed too.
            differs = differs || a != shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, 43, t);
        }
        EXPECT_TRUE(differs) << "randomness " << c.randomness;
    }
}

TEST(ShakeOffsetTest, StaysWithinStrengthAndMovesEveryStrongAxis) {
    for (const ShakeCase& c : kShakes) {
        for (std::uint32_t seed = 0; seed < 20; ++seed) {
            Vec3 reach{};
            for (int i = 0; i <= 1000; ++i) {
                const Vec3 o = shakeOffset(c.strength, c.vibrato, c.randomness, c.fadeOut, seed, i / 1000.0f);
                // The absolute value of the strength is taken because a row may have a negative
                // one. The factor leaves room for a few float rounding steps; for an idle axis the
                // limit stays exactly 0.
                ASSERT_LE(std::abs(o.x), std::abs(c.strength.x) * (1 + 1e-6f));
                ASSERT_LE(std::abs(o.y), std::abs(c.strength.y) * (1 + 1e-6f));
                ASSERT_LE(std::abs(o.z), std::abs(c.strength.z) * (1 + 1e-6f));
                reach = {std::max(reach.x, std::abs(o.x)), std::max(reach.y, std::abs(o.y)),
                         std::max(reach.z, std::abs(o.z))};
            }
            // Works both ways: an axis with strength must move at some sample, and an axis without
            // it must stay put.
            EXPECT_EQ(reach.x > 0, c.strength.x != 0) << "seed " << seed;
            EXPECT_EQ(reach.y > 0, c.strength.y != 0) << "seed " << seed;
            EXPECT_EQ(reach.z > 0, c.strength.z != 0) << "seed " << seed;
        }
    }
}

TEST(ShakeOffsetTest, FadeOutShrinksLinearly) {
    const Vec3 strength{2, 2, 0};
    for (int vibrato : {4, 10, 25}) {
        const float lag = 1.0f / (vibrato + 1);  // the envelope is sampled once per jolt
        float late = 0.0f, early = 0.0f;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = sampleTime(i);
            const float size = shakeOffset(strength, vibrato, 60, true, 9, t).length() / strength.length();
            // With a vibrato of 4 the lag is 0.2, so at t = 0.3 a size of up to 1 - 0.3 + 0.2 =
            // 0.9 is allowed.
            EXPECT_LE(size, 1.0f - t + lag + 1e-5f) << "t = " << t;
            float& half = t < 0.5f ? early : late;
            half = std::max(half, size);
        }
        EXPECT_LT(late, early);
    }
}

TEST(ShakeOffsetTest, EachJoltTurnsAtMostRandomnessFromReversing) {
    const Vec3 strength{1, 1, 0};
    for (float randomness : {0.0f, 10.0f, 45.0f, 120.0f}) {
        float largestTurn = 0.0f;
        for (std::uint32_t seed = 0; seed < 10; ++seed) {
            const int vibrato = 12;
            Vec3 previous{};
            for (int k = 1; k <= vibrato; ++k) {
                // Jolt k peaks at k / (vibrato + 1). For 12 jolts that is 1/13 to 12/13, which
                // leaves 0 and 13/13 for the rest position.
                const Vec3 jolt = shakeOffset(strength, vibrato, randomness, false, seed,
                                              static_cast<float>(k) / (vibrato + 1));
                // Also keeps the division by both lengths below away from zero, since each jolt
                // becomes the next round's previous.
                ASSERT_GT(jolt.length(), 0.99f) << "jolt " << k;
                if (k > 1) {
                    // The jolt is compared with the reverse of the one before, so an exact
                    // reversal gives cosine 1 and turn 0. The clamp is needed because rounding can
                    // push the quotient just past 1, where acos returns NaN.
                    const float cosine =
                        std::clamp(dot(jolt, -previous) / (jolt.length() * previous.length()), -1.0f, 1.0f);
                    const float turn = std::acos(cosine) * 180.0f / kPi;
                    // acos is steep near 1: a cosine off by 1e-7 already reads as about 0.026
                    // degrees, hence the slack of 0.1.
                    EXPECT_LE(turn, randomness + 0.1f) << "seed " << seed << " jolt " << k;
                    largestTurn = std::max(largestTurn, turn);
                }
                previous = jolt;
            }
        }
        // Ten seeds with eleven turns each must use more than half of the allowed angle, or
        // randomness would hardly matter. At 0 the strict comparison could not hold.
        if (randomness > 0) {
            EXPECT_GT(largestTurn, randomness * 0.5f) << "randomness " << randomness;
        }
    }
}

TEST(ShakeOffsetTest, VibratoSetsTheNumberOfJolts) {
    for (int vibrato : {1, 2, 5, 9}) {
        // Without randomness the jolts stay on one line, so each one is a turning point along it.
        const Vec3 first = shakeOffset({1, 1, 0}, vibrato, 0, false, 5, 1.0f / (vibrato + 1));
        std::vector<float> along;
        for (int i = 0; i <= kSteps; ++i) {
            const Vec3 o = shakeOffset({1, 1, 0}, vibrato, 0, false, 5, sampleTime(i));
            EXPECT_LT(cross(o, first).length(), 1e-4f);
            along.push_back(dot(o, first));
        }
        EXPECT_EQ(extremes(along).size(), static_cast<std::size_t>(vibrato));
        // Each jolt lands on the other side of rest from the last, so n jolts cross it n - 1
        // times.
        EXPECT_EQ(signChanges(along, 1e-5f), vibrato - 1);
    }
}

TEST(ShakeOffsetTest, FewerThanOneJoltShakesOnce) {
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        EXPECT_EQ(shakeOffset({1, 2, 0}, 0, 90, true, 3, t), shakeOffset({1, 2, 0}, 1, 90, true, 3, t));
        EXPECT_EQ(shakeOffset({1, 2, 0}, -5, 90, true, 3, t), shakeOffset({1, 2, 0}, 1, 90, true, 3, t));
    }
}

}  // namespace
}  // namespace engine
