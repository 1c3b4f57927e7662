#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

namespace engine {

// Every voice is mixed this much under its own level, so that a few sounds
// starting together (a cheer, a voice and the coin over the music) still fit
// under full scale; the limiter catches what is left.
inline constexpr double kMixHeadroom = 0.5;
// The loudest the limiter lets through, a little under -1 dBFS so that the
// rounding to 16 bits stays at or under it.
inline constexpr double kLimiterCeiling = 0.88;
// Every start, resume, stop and pause fades over a few milliseconds instead
// of cutting: a cut from a sample far from zero is a click.
inline constexpr double kFadeInSeconds = 0.005;
inline constexpr double kFadeOutSeconds = 0.012;

// The end of the mix on every backend that mixes in our code: a look-ahead
// peak limiter that is silent until a peak would pass the ceiling, then
// turns the gain down smoothly over 1.5 ms before it and lets it back up
// over about 80 ms. It keeps its state from one block to the next.
class SoftLimiter {
public:
    explicit SoftLimiter(int channels);
    // Limits interleaved frames in place; the output lags the input by
    // latencyFrames().
    void process(float* samples, std::int64_t frames);
    static constexpr int latencyFrames() { return kLookahead - 1; }

private:
    static constexpr int kLookahead = 66;
    int m_channels;
    std::vector<float> m_delay;      // latencyFrames() frames, interleaved
    std::vector<double> m_required;  // the gain each of the last frames asks for
    std::vector<double> m_smoothing; // the held gains being averaged
    double m_smoothSum = 0;
    double m_held = 1;
    std::size_t m_at = 0;
    std::size_t m_delayAt = 0;
};

// One clip of a moment: where it starts and how loud it is played.
struct MomentVoice {
    const PcmClip* clip = nullptr;
    double at = 0;       // seconds into the moment
    double volume = 1;   // as the game plays it
    bool loop = false;
    double from = 0;     // seconds into the clip it starts at (a loop under way)
    double stopAt = -1;  // seconds into the moment it is stopped; -1 for never
};

// A moment mixed as the desktop mixer mixes it: stereo at kSampleRate, each
// voice at its volume under the headroom, the sum held to full scale as 16
// bits hold it, then the limiter. `unlimitedPeak` gets the sum's peak before
// the limiter (1 is full scale).
std::vector<float> mixMoment(const std::vector<MomentVoice>& voices, double seconds, double* unlimitedPeak = nullptr);

}  // namespace engine
