#pragma once

#include <cstddef>

namespace headless {

// Bounds on what a command line or a replay script may ask of a run, so that
// no number or file makes it hang or eat the machine (docs/REPLAY.md).

// A frame longer than this is no frame: catching up on it costs more than it shows.
inline constexpr double kMaxStepSeconds = 1.0;
// Nor one shorter than this: a run of the longest time is then 86.4 million
// frames, not a number no run ever reaches the end of.
inline constexpr double kMinStepSeconds = 0.001;
// Run time, replay times and drag durations: one day of play.
inline constexpr double kMaxRunSeconds = 86400.0;
// A replay script of a whole day of busy play is far smaller.
inline constexpr std::size_t kMaxReplayBytes = 4u << 20;
// Dump lines a replay's dump actions may put in the log in all: a few
// thousand dumps of a busy scene. Later dumps are skipped, one line says so.
inline constexpr std::size_t kMaxReplayDumpLines = 1'000'000;
// What a run may print of its log; one line says when the rest is not printed.
inline constexpr std::size_t kMaxPrintedLogBytes = 256u << 20;

}  // namespace headless
