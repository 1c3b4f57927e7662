#pragma once

#include <optional>
#include <string_view>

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
// A value outside the enum is treated as Linear.
float applyEase(Ease ease, float t);

// from + (to - from) * applyEase(ease, t), but exactly `to` whenever the eased value is 1.
float easeLerp(Ease ease, float from, float to, float t);

}  // namespace engine
