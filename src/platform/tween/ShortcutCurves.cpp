/*
 * Computes where a jump, punch or shake stands at a given fraction of its time, from the arguments
 * alone and with no state kept between calls. Punch and shake go the same way: legAt finds the
 * current leg, a pose function gives the key poses at its two ends, and blendLeg eases between
 * them. The jump is a plain formula.
 */
#include "platform/tween/ShortcutCurves.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Ease.h"
#include "platform/tween/ShakeFrame.h"

namespace engine {

namespace {

float clampUnit(float t) { return t > 0.0f ? std::min(t, 1.0f) : 0.0f; }

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

// Where t (in [0, 1)) falls among `count` equal legs.
struct Leg {
    std::int64_t index;
    float progress;
};

Leg legAt(float t, std::int64_t count) {
    // For t 0.5 and 5 legs, scaled is 2.5: leg 2, half done.
    const float scaled = t * static_cast<float>(count);
    // Past 2^24 legs the float count may round up, so the index is held to the last leg.
    const auto index = std::min(static_cast<std::int64_t>(scaled), count - 1);
    return {index, clampUnit(scaled - static_cast<float>(index))};
}

Vec3 blendLeg(Vec3 from, Vec3 to, const Leg& leg) {
    const Ease ease = leg.index == 0 ? Ease::EaseOutSine : Ease::EaseInOutSine;
    return lerp(from, to, applyEase(ease, leg.progress));
}

// 64-bit so vibrato + 1 cannot overflow.
std::int64_t legCount(int vibrato) { return static_cast<std::int64_t>(std::max(vibrato, 1)) + 1; }

// Pose 0 and every pose past the last swing are rest.
Vec3 punchPose(Vec3 punch, std::int64_t swings, float elasticity, std::int64_t index) {
    if (index <= 0 || index > swings) return {};
    const std::int64_t swing = index - 1;
    // With 4 swings and elasticity 0.5 the poses are 1, -0.375, 0.5 and -0.125 times punch.
    const float strength = static_cast<float>(swings - swing) / static_cast<float>(swings);
    const float side = swing % 2 == 0 ? 1.0f : -elasticity;
    return punch * (strength * side);
}

}  // namespace

Vec3 jumpPosition(Vec3 start, Vec3 end, float power, int jumps, float t) {
    t = clampUnit(t);
    if (t >= 1.0f) return end;
    // Two jumps at t 0.25 give u 0.5, the top of the first hop, where 4u(1 - u) is 1.
    const float hops = t * static_cast<float>(std::max(jumps, 1));
    const float u = hops - std::floor(hops);
    Vec3 at = lerp(start, end, t);
    at.y += power * 4.0f * u * (1.0f - u);
    return at;
}

Vec3 punchOffset(Vec3 punch, int vibrato, float elasticity, float t) {
    t = clampUnit(t);
    if (t >= 1.0f) return {};
    const std::int64_t legs = legCount(vibrato);
    const std::int64_t swings = legs - 1;
    elasticity = clampUnit(elasticity);
    const Leg leg = legAt(t, legs);
    return blendLeg(punchPose(punch, swings, elasticity, leg.index),
                    punchPose(punch, swings, elasticity, leg.index + 1), leg);
}

Vec3 shakeOffset(Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed, float t) {
    t = clampUnit(t);
    if (t >= 1.0f) return {};
    const std::int64_t legs = legCount(vibrato);
    const std::int64_t jolts = legs - 1;
    // Rebuilt from the seed for each sample, so one shake needs the same seed throughout.
    const ShakeFrame frame(strength, randomness, seed);
    const Leg leg = legAt(t, legs);
    return blendLeg(frame.pose(jolts, fadeOut, leg.index), frame.pose(jolts, fadeOut, leg.index + 1), leg);
}

}  // namespace engine
