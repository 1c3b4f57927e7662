#include "platform/audio/Waveform.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

double wrapped(double phase) { return phase - std::floor(phase); }

// The correction that smooths a jump of 2 at phase 0 over one step each side.
double jumpSmoothing(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

double waveSample(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(wrapped(phase + 0.25) - 0.5);
        case Wave::Saw: {
            // Shifted half a cycle so that it starts at 0.
            const double t = wrapped(phase + 0.5);
            return 2 * t - 1 - jumpSmoothing(t, step);
        }
        case Wave::Square: {
            const double t = wrapped(phase);
            return (t < 0.5 ? 1.0 : -1.0) + jumpSmoothing(t, step) - jumpSmoothing(wrapped(t + 0.5), step);
        }
    }
    return 0;
}

}  // namespace engine
