#pragma once

#include <cstdint>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// The envelope's level (0 to 1) frame frames after a voice started that is
// held for held frames: a straight rise over the attack, a rounded fall to
// the sustain level over the decay, and from note-off a rounded fall to 0
// over the release. A note let go early releases from where it got to.
double envelopeLevel(const Envelope& envelope, std::int64_t held, std::int64_t frame);

}  // namespace engine
