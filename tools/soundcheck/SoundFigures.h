#pragma once

#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace soundcheck {

// What a small ear and a small speaker make of one baked clip, played on
// both sides of a stereo device as the game plays it.
struct Figures {
    double seconds = 0;
    double peakDb = -200;      // dBFS
    double loudness = -200;    // LUFS: K-weighted, the loudest 400 ms (BS.1770)
    double onsetMs = 0;        // until it first reaches -30 dBFS
    double highShare = 0;      // of its energy above 8 kHz, 0 to 1
    double tabletLossDb = 0;   // loudness change (under 0: lost) through a 250 Hz high-pass (a tablet speaker)
    // Loops only: the first sample, and how the seam sits in the loop.
    double startDb = -200;     // dBFS of the first sample
    double seamStep = 0;       // the jump from the last sample to the first, full scale 1
    double largestStep = 0;    // the largest jump between neighbours elsewhere
    double seamDipDb = 0;      // the quietest 10 ms just after the seam against the 50 ms before; under 0 is a hole
};

Figures measure(const engine::PcmClip& clip, bool loop);

// K-weighted loudness of the loudest 400 ms of interleaved stereo floats.
double loudestMoment(const std::vector<float>& stereo);
double peakDb(const std::vector<float>& stereo);

double toDb(double amplitude);

}  // namespace soundcheck
