#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// Scene files store eases by number, so never reorder or renumber these.
enum class Ease : int {
    EaseInQuad = 0,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    Linear,
    Spring,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Punch,
};

inline constexpr int kEaseCount = 33;
// Lets scene files refuse an ease number past the last curve.
constexpr int enumValueCount(Ease) { return kEaseCount; }

std::optional<Ease> easeFromNumber(int number);
// Exact, case-sensitive camelCase names such as "easeInQuad", "linear", "punch".
std::optional<Ease> easeFromName(std::string_view name);
// Empty for a value outside the enum.
std::string_view easeName(Ease ease);

// Eased progress. t is clamped to [0, 1] (NaN counts as 0); every curve gives exactly
// 0 at t = 0 and exactly 1 at t = 1, except Punch, which is 0 at both ends.
// Punch is a damped sine, 2^(-10t) * sin(2*pi*t / 0.25), scaled so its largest swing is
// exactly 1; the period divides the duration, so it settles at 0 without a jump.
// Use it as an offset: value = start + amplitude * applyEase(Ease::Punch, t).
// A value outside the enum is treated as Linear. Inline, below: tweens run
// it for every one of thousands of items a frame.
inline float applyEase(Ease ease, float t);

// from + (to - from) * applyEase(ease, t), but exactly `to` whenever the eased value is 1.
float easeLerp(Ease ease, float from, float to, float t);

// The curves' pieces.
namespace ease_curves {

inline constexpr float kTwoPi = 2.0f * kPi;
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticInOutPeriod = 0.3f * 1.5f;
inline constexpr float kPunchPeriod = 0.25f;
// Height of the first swing of the unscaled punch sine, so the scaled curve peaks at 1.
inline constexpr float kPunchPeak = 0.67323979f;

inline float outBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

inline float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

inline float inBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

inline float outBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

// Amplitude 1 lets the phase shift be a quarter period.
inline float elasticWave(float u, float period) {
    return std::sin((u - period * 0.25f) * kTwoPi / period);
}

inline float inElastic(float t) {
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * elasticWave(u, kElasticPeriod);
}

inline float outElastic(float t) { return std::exp2(-10.0f * t) * elasticWave(t, kElasticPeriod) + 1.0f; }

inline float inOutElastic(float t) {
    const float u = 2.0f * t - 1.0f;
    const float wave = elasticWave(u, kElasticInOutPeriod);
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

inline float spring(float t) {
    const float rest = 1.0f - t;
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) *
           (1.0f + 1.2f * rest);
}

inline float punch(float t) { return std::exp2(-10.0f * t) * std::sin(t * kTwoPi / kPunchPeriod) / kPunchPeak; }

// Mirrors an ease-in so the second half of an in-out curve is its ease-out.
inline float outOf(float in) { return 1.0f - in; }

}  // namespace ease_curves

inline float applyEase(Ease ease, float t) {
    using namespace ease_curves;
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;

    const float r = 1.0f - t;  // time left, for the ease-out halves
    const bool firstHalf = t < 0.5f;
    const float h = 2.0f * r;  // time left scaled to a half, for in-out curves
    switch (ease) {
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return outOf(r * r);
        case Ease::EaseInOutQuad: return firstHalf ? 2.0f * t * t : outOf(0.5f * h * h);
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: return outOf(r * r * r);
        case Ease::EaseInOutCubic: return firstHalf ? 4.0f * t * t * t : outOf(0.5f * h * h * h);
        case Ease::EaseInQuart: return t * t * t * t;
        case Ease::EaseOutQuart: return outOf(r * r * r * r);
        case Ease::EaseInOutQuart:
            return firstHalf ? 8.0f * t * t * t * t : outOf(0.5f * h * h * h * h);
        case Ease::EaseInQuint: return t * t * t * t * t;
        case Ease::EaseOutQuint: return outOf(r * r * r * r * r);
        case Ease::EaseInOutQuint:
            return firstHalf ? 16.0f * t * t * t * t * t : outOf(0.5f * h * h * h * h * h);
        case Ease::EaseInSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::EaseOutSine: return std::sin(t * kPi * 0.5f);
        case Ease::EaseInOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::EaseInExpo: return std::exp2(10.0f * (t - 1.0f));
        case Ease::EaseOutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::EaseInOutExpo:
            return firstHalf ? 0.5f * std::exp2(20.0f * t - 10.0f)
                             : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::EaseInCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::EaseOutCirc: return std::sqrt(1.0f - r * r);
        case Ease::EaseInOutCirc:
            return firstHalf ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                             : 0.5f * (1.0f + std::sqrt(1.0f - h * h));
        case Ease::Linear: return t;
        case Ease::Spring: return spring(t);
        case Ease::EaseInBounce: return inBounce(t);
        case Ease::EaseOutBounce: return outBounce(t);
        case Ease::EaseInOutBounce:
            return firstHalf ? 0.5f * inBounce(2.0f * t) : 0.5f + 0.5f * outBounce(2.0f * t - 1.0f);
        case Ease::EaseInBack: return inBack(t, kBackOvershoot);
        case Ease::EaseOutBack: return outBack(t, kBackOvershoot);
        case Ease::EaseInOutBack:
            return firstHalf ? 0.5f * inBack(2.0f * t, kBackInOutOvershoot)
                             : 0.5f + 0.5f * outBack(2.0f * t - 1.0f, kBackInOutOvershoot);
        case Ease::EaseInElastic: return inElastic(t);
        case Ease::EaseOutElastic: return outElastic(t);
        case Ease::EaseInOutElastic: return inOutElastic(t);
        case Ease::Punch: return punch(t);
    }
    return t;
}

}  // namespace engine
