/*
 * Filters noise one sample at a time: setCutoff() turns a frequency into three coefficients, and
 * process() uses them with two state values carried from call to call. The cutoff can change
 * between samples without clearing that state, but it must be set before the first one, as the
 * coefficients start at 0.
 */
#include "platform/audio/NoiseFilterState.h"

#include <cmath>
#include <numbers>

namespace engine {

void NoiseFilterState::setCutoff(double hertz) {
    const double g = std::tan(std::numbers::pi * hertz / kSampleRate);
    m_a1 = 1 / (1 + g * (g + m_damping));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

double NoiseFilterState::process(double input) {
    const double v3 = input - m_s2;
    const double band = m_a1 * m_s1 + m_a2 * v3;
    const double low = m_s2 + m_a2 * m_s1 + m_a3 * v3;
    m_s1 = 2 * band - m_s1;
    m_s2 = 2 * low - m_s2;
    switch (m_kind) {
        case NoiseFilter::LowPass:
            return low;
        case NoiseFilter::HighPass:
            return input - m_damping * band - low;
        case NoiseFilter::BandPass:
            return m_damping * band;
        case NoiseFilter::White:
            break;
    }
    return input;
}

}  // namespace engine
