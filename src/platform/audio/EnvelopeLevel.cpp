/*
 * Works out an envelope's level from the frame number alone, keeping nothing between calls;
 * envelopeLevel() finds the phase and leaves the time up to note-off to heldLevel().
 */
#include "platform/audio/EnvelopeLevel.h"

namespace engine {

namespace {

// Quick at first, gentle at the end, like a struck bell fading.
double fallen(double from, double to, double progress) {
    // Halfway from 1 to 0 the level is 0.25.
    const double left = 1 - progress;
    return to + (from - to) * left * left;
}

double heldLevel(const Envelope& envelope, std::int64_t frame) {
    // With an attack of 0 no frame from 0 on passes this test, so it never becomes a divisor.
    if (frame < envelope.attack) return static_cast<double>(frame) / static_cast<double>(envelope.attack);
    const std::int64_t intoDecay = frame - envelope.attack;
    if (intoDecay < envelope.decay)
        return fallen(1, envelope.sustain, static_cast<double>(intoDecay) / static_cast<double>(envelope.decay));
    return envelope.sustain;
}

}  // namespace

double envelopeLevel(const Envelope& envelope, std::int64_t held, std::int64_t frame) {
    if (frame < 0) return 0;
    if (frame < held) return heldLevel(envelope, frame);
    const std::int64_t intoRelease = frame - held;
    // This also catches a release of 0 before the division below.
    if (intoRelease >= envelope.release) return 0;
    return fallen(heldLevel(envelope, held), 0,
                  static_cast<double>(intoRelease) / static_cast<double>(envelope.release));
}

}  // namespace engine
