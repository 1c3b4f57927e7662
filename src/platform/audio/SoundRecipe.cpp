/*
 * Converts between seconds and frames and measures a clip by the voice that ends last.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int64_t framesOf(double seconds) { return std::llround(seconds * kSampleRate); }

std::int64_t clipFrames(const SoundRecipe& recipe) {
    // A single voice held for 44100 frames with a release of 2205 makes 46305 frames, or 44100 in
    // a loop.
    std::int64_t frames = recipe.lastsAtLeast;
    for (const SoundVoice& voice : recipe.voices)
        frames = std::max(frames, recipe.loop ? voice.start + voice.held : voice.end());
    return frames;
}

double clipSeconds(const SoundRecipe& recipe) { return static_cast<double>(clipFrames(recipe)) / kSampleRate; }

}  // namespace engine
