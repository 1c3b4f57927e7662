#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// A synthesised clip: 16-bit samples at kSampleRate, channels interleaved.
struct PcmClip {
    int channels = 1;
    std::vector<std::int16_t> samples;
    // The loudest sample before it was rounded to 16 bits, where 1 is full
    // scale; above 1 the clip was clipped.
    double peak = 0;

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

// Renders a recipe, mono or stereo as it says, exactly clipFrames(recipe)
// frames long. The same recipe gives the same samples on every run.
PcmClip synthesise(const SoundRecipe& recipe);

}  // namespace engine
