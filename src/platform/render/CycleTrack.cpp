/*
 * Computes a sine offset for a clip time and reports settings that the formula cannot work with,
 * such as a period of 0, which offsetAt divides by.
 */
#include "platform/render/CycleTrack.h"

#include <cmath>

#include "platform/core/Math.h"

namespace engine {

void CycleTrack::declare(ClassDecl<CycleTrack>& d) {
    d.field("clip", &CycleTrack::clip)
        .field("target", &CycleTrack::target)
        .field("motion", &CycleTrack::motion)
        .field("period", &CycleTrack::period)
        .field("amplitude", &CycleTrack::amplitude)
        .field("phase", &CycleTrack::phase);
}

TB_REGISTER(CycleTrack)

float CycleTrack::offsetAt(double t) const {
    // Within one period first, so the sine keeps its precision on long runs.
    const double turns = std::fmod(t / period + phase, 1.0);
    // With amplitude 12, period 0.5 and phase 0, t = 0.125 is a quarter turn and gives 12.
    return amplitude * static_cast<float>(std::sin(2 * static_cast<double>(kPi) * turns));
}

std::string CycleTrack::problem() const {
    const int m = static_cast<int>(motion);
    if (m < static_cast<int>(CycleMotion::Wobble) || m > static_cast<int>(CycleMotion::Bob))
        return "has no motion " + std::to_string(m);
    // Negated so that a NaN period is refused too.
    if (!(period > 0)) return "needs a period above 0";
    return {};
}

}  // namespace engine
