#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/Synth.h"

namespace engine::testkit {

// Reads and renders recipe text that the test means to be valid.
inline PcmClip render(std::string_view recipeText) {
    std::string error;
    const auto recipe = parseSoundRecipe(recipeText, "sounds/test.json", error);
    EXPECT_TRUE(recipe) << error;
    return recipe ? synthesise(*recipe) : PcmClip{};
}

inline double sampleAt(const PcmClip& clip, std::int64_t frame, int channel = 0) {
    return clip.samples[static_cast<std::size_t>(frame * clip.channels + channel)] / 32767.0;
}

// Loudness of one channel over [from, to) seconds, 1 for a full-scale square.
inline double rmsOf(const PcmClip& clip, double from, double to, int channel = 0) {
    double sum = 0;
    const std::int64_t first = framesOf(from), last = framesOf(to);
    for (std::int64_t f = first; f < last; ++f) sum += sampleAt(clip, f, channel) * sampleAt(clip, f, channel);
    return std::sqrt(sum / static_cast<double>(last - first));
}

// Upward zero crossings of one channel over [from, to) seconds: one per cycle
// of a plain tone.
inline int risingCrossings(const PcmClip& clip, double from, double to, int channel = 0) {
    int count = 0;
    for (std::int64_t f = std::max<std::int64_t>(framesOf(from), 1); f < framesOf(to); ++f)
        if (sampleAt(clip, f - 1, channel) < 0 && sampleAt(clip, f, channel) >= 0) ++count;
    return count;
}

// The largest step between neighbouring frames: a click shows as a jump.
inline double largestStep(const PcmClip& clip, int channel = 0) {
    double step = 0;
    for (std::int64_t f = 1; f < clip.frames(); ++f)
        step = std::max(step, std::fabs(sampleAt(clip, f, channel) - sampleAt(clip, f - 1, channel)));
    return step;
}

}  // namespace engine::testkit
