/*
 * Translates eases between number, name and enum value, and blends a value along a curve whose
 * shape applyEase computes.
 */
#include "platform/tween/Ease.h"

#include <array>

namespace engine {

namespace {

// The position is the ease's number, so the order must follow the enum, or both name lookups
// answer with the wrong curve.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",    "easeOutCubic",
    "easeInOutCubic", "easeInQuart",   "easeOutQuart",     "easeInOutQuart", "easeInQuint",
    "easeOutQuint",  "easeInOutQuint", "easeInSine",       "easeOutSine",    "easeInOutSine",
    "easeInExpo",    "easeOutExpo",    "easeInOutExpo",    "easeInCirc",     "easeOutCirc",
    "easeInOutCirc", "linear",         "spring",           "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",   "easeOutBack",      "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};
// Fails when a curve is added after Punch without raising the count; a name missing from the table
// would just leave an empty entry at its end.
static_assert(static_cast<int>(Ease::Punch) + 1 == kEaseCount);

}  // namespace

std::optional<Ease> easeFromNumber(int number) {
    if (number < 0 || number >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(number);
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    const int number = static_cast<int>(ease);
    if (number < 0 || number >= kEaseCount) return {};
    return kNames[static_cast<std::size_t>(number)];
}

float easeLerp(Ease ease, float from, float to, float t) {
    const float eased = applyEase(ease, t);
    // Float rounding can miss the target: from 1e8 to 1 the sum below gives 0.
    if (eased == 1.0f) return to;
    return from + (to - from) * eased;
}

}  // namespace engine
