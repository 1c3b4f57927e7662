#pragma once

#include "platform/audio/SoundRecipe.h"

namespace engine {

// One sample of a wave at phase (0 to 1, one cycle) that moves on by step
// per sample. Every wave starts at 0 and rises, as a sine does; square and
// saw round off their jumps over about one sample (band-limited), so high
// notes do not turn into a harsh hiss of mirrored overtones.
double waveSample(Wave wave, double phase, double step);

}  // namespace engine
