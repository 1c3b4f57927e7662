#pragma once

#include "platform/audio/SoundRecipe.h"

namespace engine {

// A two-pole filter (state-variable form, stable at every cutoff below half
// the sample rate) for shaping noise: low-pass, high-pass or band-pass. The
// band-pass passes its centre at full level whatever the resonance.
class NoiseFilterState {
public:
    NoiseFilterState(NoiseFilter kind, double resonance) : m_kind(kind), m_damping(1 / resonance) {}

    void setCutoff(double hertz);
    double process(double input);

private:
    NoiseFilter m_kind;
    double m_damping;
    double m_a1 = 0, m_a2 = 0, m_a3 = 0;
    double m_s1 = 0, m_s2 = 0;
};

}  // namespace engine
