#pragma once

#include <cstdint>

namespace headless {

class HeadlessBackend;
class ReplayPlayer;

// Steps frames of a fixed length until the next frame would pass until, or
// the game asks to quit. Frame n ends at n * step seconds of run time.
// Between frames the replay queues what is due by the run time reached, and
// the next frame reads it, as it would read a touch that came in meanwhile.
// Run time, not game time, so that a paused game still gets its taps.
class HeadlessRunner {
public:
    HeadlessRunner(HeadlessBackend& backend, double step) : m_backend(backend), m_step(step) {}

    void setReplay(ReplayPlayer* player) { m_player = player; }
    // Returns the number of frames stepped.
    std::uint64_t runUntil(double until);
    double runTime() const { return static_cast<double>(m_frames) * m_step; }

private:
    HeadlessBackend& m_backend;
    double m_step;
    ReplayPlayer* m_player = nullptr;
    std::uint64_t m_frames = 0;
};

}  // namespace headless
