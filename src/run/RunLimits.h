#pragma once

#include <cstddef>

namespace headless {

// Bounds on what a command line or a replay script may ask of a run, so that
// no number or file makes it hang or eat the machine (docs/REPLAY.md).

// A frame longer than this is no frame: catching up on it costs more than it shows.
inline constexpr double kMaxStepSeconds = 1.0;
// Run time, replay times and drag durations: one day of play.
inline constexpr double kMaxRunSeconds = 86400.0;
// A replay script of a whole day of busy play is far smaller.
inline constexpr std::size_t kMaxReplayBytes = 4u << 20;

}  // namespace headless
