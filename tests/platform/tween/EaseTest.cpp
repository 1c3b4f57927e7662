/*
 * Checks the easing curves against a second, independent set of equations and then tests the
 * properties callers rely on: exact ends, clamped progress, no jumps, and stable numbers and
 * names. The table in allEases ties each Ease to its number, its name and its reference function,
 * and most tests loop over it, so a new ease is covered by adding a row. Punch is the exception
 * throughout: it swings out and returns to 0, while the other curves end at 1.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Textbook equations in their (time, begin, change, duration) form, in double, kept apart from
// the game code on purpose so a slip in one shows up against the other.
namespace textbook {

// Start 0, change 1 and duration 1 make each equation map progress from 0 to 1 onto eased
// progress.
constexpr double b = 0.0, c = 1.0, d = 1.0;
constexpr double pi = 3.14159265358979323846;

double inQuad(double t) { t /= d; return c * t * t + b; }
double outQuad(double t) { t /= d; return -c * t * (t - 2) + b; }
// The in-out curves double t so that each half spans one unit, then shift the second half. For t =
// 0.75, t becomes 1.5 and then 0.5, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
double inOutQuad(double t) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double inCubic(double t) { t /= d; return c * t * t * t + b; }
double outCubic(double t) { t = t / d - 1; return c * (t * t * t + 1) + b; }
double inOutCubic(double t) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // Shifting by 2 makes t run from -1 to 0 in the second half: 0.75 becomes 1.5, then -0.5, and
    // gives 0.5 * (-0.125 + 2) = 0.9375.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
double inQuart(double t) { t /= d; return c * t * t * t * t + b; }
double outQuart(double t) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }
double inOutQuart(double t) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    // An even power loses the sign of the negative t, so the minus sign in front is needed here
    // but not in the cubic and quintic forms.
    return -c / 2 * (t * t * t * t - 2) + b;
}
double inQuint(double t) { t /= d; return c * t * t * t * t * t + b; }
double outQuint(double t) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }
double inOutQuint(double t) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
double inSine(double t) { return -c * std::cos(t / d * (pi / 2)) + c + b; }
double outSine(double t) { return c * std::sin(t / d * (pi / 2)) + b; }
double inOutSine(double t) { return -c / 2 * (std::cos(pi * t / d) - 1) + b; }
// The power never reaches zero: at t = 0 it would give 2^-10, about 0.00098, so the start needs
// its own case.
double inExpo(double t) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }
// The same gap sits at the other end, where the formula would stop at about 0.99902.
double outExpo(double t) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; }
double inOutExpo(double t) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}
double inCirc(double t) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }
double outCirc(double t) { t = t / d - 1; return c * std::sqrt(1 - t * t) + b; }
double inOutCirc(double t) {
    t /= d / 2;
    // t * t stays at or below 1 in both halves, which keeps the square root real.
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
double linear(double t) { return c * t / d + b; }
double spring(double t) {
    // Beyond 1, the base 1 - t would turn negative and the power 2.2 would give NaN.
    t = std::clamp(t, 0.0, 1.0);
    return (std::sin(t * pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}
// Four parabolas of the same steepness, where 7.5625 is 2.75 squared, so the first one reaches 1
// exactly at t = 1 / 2.75. Each later one is centred on its own lowest point. For t = 0.5 the
// second applies: t becomes -0.04545, and the result is 0.015625 + 0.75 = 0.765625.
double outBounce(double t) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return c * (7.5625 * t * t + .75) + b; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return c * (7.5625 * t * t + .9375) + b; }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
// The out curve turned around in both time and value: at t = 0.5 it gives 1 - 0.765625 = 0.234375.
double inBounce(double t) { return c - outBounce(d - t) + b; }
double inOutBounce(double t) {
    if (t < d / 2) return inBounce(t * 2) * .5 + b;
    return outBounce(t * 2 - d) * .5 + c * .5 + b;
}
// Negative while (s + 1) * t is below s, which is up to about t = 0.63. At t = 0.5 it gives 0.25 *
// (1.35079 - 1.70158), about -0.088.
double inBack(double t) {
    const double s = 1.70158;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
double outBack(double t) {
    const double s = 1.70158;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double inOutBack(double t) {
    // Each half is scaled by one half, which would also halve the overshoot. The larger s of about
    // 2.595 makes up for that and keeps it near 10 percent.
    const double s = 1.70158 * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double inElastic(double t) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // s is a quarter of the period, which puts the sine at full swing when t - 1 is 0, so the
    // curve runs into 1. At t = 0 the formula would leave about -0.0005, hence the early return.
    const double p = d * .3, a = c, s = p / 4;
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * pi) / p)) + b;
}
double outElastic(double t) {
    if (t == 0) return b;
    t /= d;
    // Here the end is the inexact side: the formula would give about 1.0005.
    if (t == 1) return b + c;
    const double p = d * .3, a = c, s = p / 4;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) + c + b;
}
double inOutElastic(double t) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    const double p = d * (.3 * 1.5), a = c, s = p / 4;
    // t now runs from -1 to 1. At 0 the sine is -1, and both branches give 0.5, so the halves
    // meet.
    t -= 1;
    if (t < 0) return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * pi) / p)) + b;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) * .5 + c + b;
}
// Damped sine with a quarter-duration period, normalised by its largest swing found by search.
double rawPunch(double t) { return std::pow(2, -10 * t) * std::sin(2 * pi * t / 0.25); }
double punch(double t) {
    // Searched once, on the first call. The scan covers t from 0 to 0.2 in steps of one millionth,
    // which is enough because the decay makes the first swing the largest, near t = 0.052.
    static const double peak = [] {
        double best = 0;
        for (int i = 0; i <= 200000; ++i) best = std::max(best, std::abs(rawPunch(i * 1e-6)));
        return best;
    }();
    // The damped sine has not died out completely at the end, so both ends are set to 0 outright.
    return t <= 0 || t >= 1 ? 0.0 : rawPunch(t) / peak;
}

}  // namespace textbook

struct EaseCase {
    Ease ease;
    // Written out rather than taken from the enum, so that reordering the enum fails a test.
    int number;
    const char* name;
    double (*reference)(double);
};

const std::vector<EaseCase>& allEases() {
    static const std::vector<EaseCase> cases = {
        {Ease::EaseInQuad, 0, "easeInQuad", textbook::inQuad},
        {Ease::EaseOutQuad, 1, "easeOutQuad", textbook::outQuad},
        {Ease::EaseInOutQuad, 2, "easeInOutQuad", textbook::inOutQuad},
        {Ease::EaseInCubic, 3, "easeInCubic", textbook::inCubic},
        {Ease::EaseOutCubic, 4, "easeOutCubic", textbook::outCubic},
        {Ease::EaseInOutCubic, 5, "easeInOutCubic", textbook::inOutCubic},
        {Ease::EaseInQuart, 6, "easeInQuart", textbook::inQuart},
        {Ease::EaseOutQuart, 7, "easeOutQuart", textbook::outQuart},
        {Ease::EaseInOutQuart, 8, "easeInOutQuart", textbook::inOutQuart},
        {Ease::EaseInQuint, 9, "easeInQuint", textbook::inQuint},
        {Ease::EaseOutQuint, 10, "easeOutQuint", textbook::outQuint},
        {Ease::EaseInOutQuint, 11, "easeInOutQuint", textbook::inOutQuint},
        {Ease::EaseInSine, 12, "easeInSine", textbook::inSine},
        {Ease::EaseOutSine, 13, "easeOutSine", textbook::outSine},
        {Ease::EaseInOutSine, 14, "easeInOutSine", textbook::inOutSine},
        {Ease::EaseInExpo, 15, "easeInExpo", textbook::inExpo},
        {Ease::EaseOutExpo, 16, "easeOutExpo", textbook::outExpo},
        {Ease::EaseInOutExpo, 17, "easeInOutExpo", textbook::inOutExpo},
        {Ease::EaseInCirc, 18, "easeInCirc", textbook::inCirc},
        {Ease::EaseOutCirc, 19, "easeOutCirc", textbook::outCirc},
        {Ease::EaseInOutCirc, 20, "easeInOutCirc", textbook::inOutCirc},
        {Ease::Linear, 21, "linear", textbook::linear},
        {Ease::Spring, 22, "spring", textbook::spring},
        {Ease::EaseInBounce, 23, "easeInBounce", textbook::inBounce},
        {Ease::EaseOutBounce, 24, "easeOutBounce", textbook::outBounce},
        {Ease::EaseInOutBounce, 25, "easeInOutBounce", textbook::inOutBounce},
        {Ease::EaseInBack, 26, "easeInBack", textbook::inBack},
        {Ease::EaseOutBack, 27, "easeOutBack", textbook::outBack},
        {Ease::EaseInOutBack, 28, "easeInOutBack", textbook::inOutBack},
        {Ease::EaseInElastic, 29, "easeInElastic", textbook::inElastic},
        {Ease::EaseOutElastic, 30, "easeOutElastic", textbook::outElastic},
        {Ease::EaseInOutElastic, 31, "easeInOutElastic", textbook::inOutElastic},
        {Ease::Punch, 32, "punch", textbook::punch},
    };
    return cases;
}

// An ease added to the enum and to kEaseCount fails here until it has a row, which then takes it
// through the loops below.
TEST(EaseTest, TableCoversEveryEase) { EXPECT_EQ(allEases().size(), static_cast<std::size_t>(kEaseCount)); }

TEST(EaseTest, MatchesTextbookCurves) {
    // The interior points land inside every bounce branch and on both sides of each in-out seam.
    const float samples[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.85f, 0.95f, 1.0f};
    for (const EaseCase& c : allEases()) {
        for (float t : samples) {
            // The float sample widens to double without loss, so both sides see the same t and the
            // tolerance covers just the float arithmetic.
            EXPECT_NEAR(applyEase(c.ease, t), c.reference(t), 2e-5) << c.name << " at t = " << t;
        }
    }
}

TEST(EaseTest, SpringFollowsItsFormulaBetweenSamples) {
    // The sine's angle grows with the fourth power of t, so the swings quicken towards the end and
    // need samples there too.
    for (float t : {0.05f, 0.33f, 0.47f, 0.66f, 0.8f, 0.9f, 0.99f}) {
        EXPECT_NEAR(applyEase(Ease::Spring, t), textbook::spring(t), 2e-5) << "t = " << t;
    }
}

TEST(EaseTest, EndpointsAreExact) {
    for (const EaseCase& c : allEases()) {
        const float end = c.ease == Ease::Punch ? 0.0f : 1.0f;
        // Compared without a tolerance, so that a finished tween rests on its target and not a
        // rounding error beside it.
        EXPECT_EQ(applyEase(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(applyEase(c.ease, 1.0f), end) << c.name;
    }
}

TEST(EaseTest, ProgressOutsideTheTweenIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const EaseCase& c : allEases()) {
        const float end = c.ease == Ease::Punch ? 0.0f : 1.0f;
        EXPECT_EQ(applyEase(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(applyEase(c.ease, -inf), 0.0f) << c.name;
        // NaN counts as the start. It needs care, because comparisons with NaN are false and an
        // ordinary clamp lets it through.
        EXPECT_EQ(applyEase(c.ease, nan), 0.0f) << c.name;
        EXPECT_EQ(applyEase(c.ease, 1.5f), end) << c.name;
        EXPECT_EQ(applyEase(c.ease, inf), end) << c.name;
    }
}

TEST(EaseTest, CurvesAreFiniteAndWithoutJumps) {
    // Steep curves move well under 0.05 per step; a wrong branch constant jumps far more.
    constexpr int kSteps = 4096;
    // 4096 is a power of two, so each i / kSteps is exact in float and the last step is exactly 1.
    for (const EaseCase& c : allEases()) {
        float previous = applyEase(c.ease, 0.0f);
        for (int i = 1; i <= kSteps; ++i) {
            const float value = applyEase(c.ease, static_cast<float>(i) / kSteps);
            // Stops at once, since a value that is not finite would spoil the next difference as
            // well.
            ASSERT_TRUE(std::isfinite(value)) << c.name << " step " << i;
            // The circular curves are vertical at one end and come closest to the limit: the last
            // step of easeInCirc moves about 0.022.
            EXPECT_LT(std::abs(value - previous), 0.05f) << c.name << " step " << i;
            previous = value;
        }
    }
}

TEST(EaseTest, PunchSwingsFirstTowardTheAmplitudeAndPeaksAtOne) {
    float peak = 0.0f;
    float firstExtreme = 0.0f;
    bool foundFirst = false;
    float previous = 0.0f;
    for (int i = 1; i <= 20000 && !foundFirst; ++i) {
        const float value = applyEase(Ease::Punch, static_cast<float>(i) / 20000.0f);
        // The first drop in magnitude means that the sample before it was the top of the first
        // swing.
        if (std::abs(value) < std::abs(previous)) {
            firstExtreme = previous;
            foundFirst = true;
        }
        previous = value;
    }
    // A second pass over the whole range, by magnitude, so a later swing in either direction that
    // went past 1 would be found.
    for (int i = 0; i <= 20000; ++i) peak = std::max(peak, std::abs(applyEase(Ease::Punch, i / 20000.0f)));
    ASSERT_TRUE(foundFirst);
    // Compared with its sign, so a punch that first swings backwards fails even when its size is
    // right.
    EXPECT_GT(firstExtreme, 0.99f);
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
}

TEST(EaseTest, NumberNameAndEnumRoundTrip) {
    for (const EaseCase& c : allEases()) {
        // Pins the numbers themselves; the round trip alone would still pass if two eases swapped
        // places.
        EXPECT_EQ(static_cast<int>(c.ease), c.number) << c.name;
        EXPECT_EQ(easeFromNumber(c.number), c.ease) << c.name;
        EXPECT_EQ(easeName(c.ease), c.name);
        EXPECT_EQ(easeFromName(c.name), c.ease) << c.name;
    }
}

TEST(EaseTest, RejectsUnknownNumbersAndNames) {
    // kEaseCount is the first number past the last ease, and -1 lies just before the first.
    for (int number : {-1, kEaseCount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(easeFromNumber(number), std::nullopt) << number;
    }
    // Names must match exactly, including case and spaces. "21" is the number of linear, and a
    // number is not accepted as a name.
    for (const char* name : {"", "EaseInQuad", "easeinquad", "Linear", " linear", "linear ", "easeIn", "21"}) {
        EXPECT_EQ(easeFromName(name), std::nullopt) << '"' << name << '"';
    }
    // Seven characters with a null byte after "punch": a comparison that stopped at the null byte
    // would wrongly find the ease.
    EXPECT_EQ(easeFromName(std::string("punch\0x", 7)), std::nullopt);
}

TEST(EaseTest, ValueOutsideTheEnumActsLinearWithoutAName) {
    const auto bogus = static_cast<Ease>(kEaseCount + 7);
    // Falling back to linear returns the progress unchanged, so a tween with a bad value still
    // arrives at its target.
    EXPECT_EQ(applyEase(bogus, 0.3f), 0.3f);
    EXPECT_TRUE(easeName(bogus).empty());
    EXPECT_TRUE(easeName(static_cast<Ease>(-1)).empty());
}

TEST(EaseTest, LerpLandsExactlyOnBothEnds) {
    // Pairs where from + (to - from) * 1 rounds away from `to` in float.
    const float pairs[][2] = {{0.7f, 0.1f}, {1e8f, 1.0f}, {-1e7f, 0.3f}, {2.0f, 2.0f}};
    for (const EaseCase& c : allEases()) {
        for (const auto& pair : pairs) {
            // With 1e8 and 1, to - from rounds to -1e8 in float, so the plain formula would end at
            // 0 instead of 1.
            const float from = pair[0], to = pair[1];
            EXPECT_EQ(easeLerp(c.ease, from, to, 0.0f), from) << c.name;
            // Punch has an eased progress of 0 at its end, so it lands back on from.
            EXPECT_EQ(easeLerp(c.ease, from, to, 1.0f), c.ease == Ease::Punch ? from : to) << c.name;
        }
    }
}

TEST(EaseTest, LerpScalesTheEasedProgress) {
    for (const EaseCase& c : allEases()) {
        for (float t : {0.2f, 0.5f, 0.7f}) {
            // Halfway along linear this is 10 + 20 * 0.5 = 20. The tolerance is wider than for the
            // bare curves because the range multiplies their error.
            EXPECT_NEAR(easeLerp(c.ease, 10.0f, 30.0f, t), 10.0 + 20.0 * c.reference(t), 1e-3) << c.name;
            // A falling range: halfway along linear, 5 - 8 * 0.5 = 1.
            EXPECT_NEAR(easeLerp(c.ease, 5.0f, -3.0f, t), 5.0 - 8.0 * c.reference(t), 1e-3) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
