#include "run/HeadlessRunner.h"

#include "headless/HeadlessBackend.h"
#include "run/ReplayPlayer.h"

namespace headless {

namespace {
// So that 600 steps of 1/60 reach 10 s despite rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

std::uint64_t HeadlessRunner::runUntil(double until) {
    std::uint64_t stepped = 0;
    while (!m_backend.quitRequested()) {
        // Multiplied, not summed, so that long runs do not drift.
        const double frameEnd = static_cast<double>(m_frames + 1) * m_step;
        if (frameEnd > until + kTimeSlack) break;
        if (m_player) m_player->feed(m_backend.engine(), runTime());
        m_backend.step(m_step);
        ++m_frames;
        ++stepped;
    }
    return stepped;
}

}  // namespace headless
