#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <vector>

#include "platform/audio/MixChain.h"

namespace desktop {

// What the mixer's audio thread does to each channel before the channels are
// summed, and to the sum: every channel under the mix headroom, faded in over
// a few milliseconds whenever it starts or resumes (a loop may start on a
// sample far from zero) and out before it stops or pauses, then the sum
// through the soft limiter.
class ChannelGains {
public:
    static constexpr int kMostChannels = 256;

    explicit ChannelGains(int deviceChannels, Uint16 sampleFormat);
    ~ChannelGains();
    ChannelGains(const ChannelGains&) = delete;
    ChannelGains& operator=(const ChannelGains&) = delete;

    // Hooks the channel that has just started playing; the fade-in starts
    // from silence. Called again when a paused channel goes on.
    void started(int channel);
    void resumed(int channel) { fadeIn(channel); }
    // Fades the channel to silence over kFadeOutSeconds, where it stays
    // until it starts or resumes; the caller halts or pauses it after.
    void fadeOut(int channel);

private:
    static void onChannel(int channel, void* stream, int bytes, void* self);
    static void onSum(void* self, Uint8* stream, int bytes);
    void fadeIn(int channel);
    void scale(int channel, void* stream, int bytes);

    int m_deviceChannels;
    Uint16 m_format;
    // Frames into the fade-in, per channel; past its length the fade is over.
    std::array<std::atomic<int>, kMostChannels> m_fadeFrames{};
    // Frames into the fade-out, per channel; -1 while it plays on.
    std::array<std::atomic<int>, kMostChannels> m_fadeOutFrames{};
    engine::SoftLimiter m_limiter;
    std::vector<float> m_sum;  // used on the audio thread only
};

}  // namespace desktop
