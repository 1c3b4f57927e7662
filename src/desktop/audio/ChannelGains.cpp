/*
 * Scales audio blocks in place while the mixer runs: first each hooked channel by headroom and
 * fades, then the finished sum through the limiter. The control calls only set two frame counters
 * per channel, which the audio callbacks read at the start of a block and advance as frames go by.
 * They are atomic because both sides write them. A channel has to be hooked anew at each start,
 * while the hook on the sum lasts from constructor to destructor.
 */
#include "desktop/audio/ChannelGains.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace desktop {

namespace {

const int kFadeInFrames = static_cast<int>(engine::framesOf(engine::kFadeInSeconds));
const int kFadeOutFrames = static_cast<int>(engine::framesOf(engine::kFadeOutSeconds));

// Both gains are multiplied, so a fade-out that begins halfway through the fade-in falls from half
// level instead of jumping to full.
template <class Sample>
void scaleSamples(Sample* samples, int frames, int channels, std::atomic<int>& fadeAt, std::atomic<int>& fadeOutAt) {
    int at = fadeAt.load(std::memory_order_relaxed);
    int out = fadeOutAt.load(std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        double gain = engine::kMixHeadroom;
        if (at < kFadeInFrames) gain *= static_cast<double>(at++) / kFadeInFrames;
        if (out >= 0) {
            // With a fade of 100 frames, a counter of 25 gives 0.75 and one of 100 gives 0; it
            // then rests there, so the channel stays silent.
            gain *= std::max(0.0, 1 - static_cast<double>(out) / kFadeOutFrames);
            out = std::min(out + 1, kFadeOutFrames);
        }
        for (int c = 0; c < channels; ++c) {
            Sample& s = samples[f * channels + c];
            if constexpr (std::is_same_v<Sample, float>)
                s = static_cast<float>(s * gain);
            else
                s = static_cast<Sample>(std::lround(s * gain));
        }
    }
    fadeAt.store(at, std::memory_order_relaxed);
    // A new start or resume meanwhile wins over the fade-out.
    int expected = fadeOutAt.load(std::memory_order_relaxed);
    if (expected >= 0) fadeOutAt.compare_exchange_strong(expected, out, std::memory_order_relaxed);
}

}  // namespace

ChannelGains::ChannelGains(int deviceChannels, Uint16 sampleFormat)
    : m_deviceChannels(std::max(1, deviceChannels)), m_format(sampleFormat), m_limiter(std::max(1, deviceChannels)) {
    for (auto& at : m_fadeFrames) at.store(kFadeInFrames);
    for (auto& at : m_fadeOutFrames) at.store(-1);
    // Hooked last, since the audio thread may call onSum with this object from here on.
    Mix_SetPostMix(&ChannelGains::onSum, this);
}

ChannelGains::~ChannelGains() { Mix_SetPostMix(nullptr, nullptr); }

void ChannelGains::fadeIn(int channel) {
    if (channel < 0 || channel >= kMostChannels) return;
    m_fadeOutFrames[static_cast<std::size_t>(channel)].store(-1);
    m_fadeFrames[static_cast<std::size_t>(channel)].store(0);
}

void ChannelGains::fadeOut(int channel) {
    if (channel < 0 || channel >= kMostChannels) return;
    int playing = -1;
    // Only a channel that is not fading yet starts at 0: a second call at frame 30 finds 30
    // instead of -1 and leaves the fade running.
    m_fadeOutFrames[static_cast<std::size_t>(channel)].compare_exchange_strong(playing, 0);
}

void ChannelGains::started(int channel) {
    fadeIn(channel);
    // A channel's effects go when it stops, so each start hooks it again.
    Mix_RegisterEffect(channel, &ChannelGains::onChannel, nullptr, this);
}

void ChannelGains::onChannel(int channel, void* stream, int bytes, void* self) {
    static_cast<ChannelGains*>(self)->scale(channel, stream, bytes);
}

void ChannelGains::scale(int channel, void* stream, int bytes) {
    if (channel < 0 || channel >= kMostChannels) return;
    std::atomic<int>& fadeAt = m_fadeFrames[static_cast<std::size_t>(channel)];
    std::atomic<int>& fadeOutAt = m_fadeOutFrames[static_cast<std::size_t>(channel)];
    // A stereo 16-bit block of 4096 bytes holds 4096 / (2 * 2) = 1024 frames; a format other than
    // these two passes unscaled.
    if (m_format == AUDIO_S16SYS) {
        scaleSamples(static_cast<Sint16*>(stream), bytes / (2 * m_deviceChannels), m_deviceChannels, fadeAt, fadeOutAt);
    } else if (m_format == AUDIO_F32SYS) {
        scaleSamples(static_cast<float*>(stream), bytes / (4 * m_deviceChannels), m_deviceChannels, fadeAt, fadeOutAt);
    }
}

void ChannelGains::onSum(void* self, Uint8* stream, int bytes) {
    auto& gains = *static_cast<ChannelGains*>(self);
    if (gains.m_format == AUDIO_S16SYS) {
        const int samples = bytes / 2;
        auto* data = reinterpret_cast<Sint16*>(stream);
        gains.m_sum.resize(static_cast<std::size_t>(samples));
        for (int i = 0; i < samples; ++i) gains.m_sum[static_cast<std::size_t>(i)] = data[i] / 32768.0f;
        gains.m_limiter.process(gains.m_sum.data(), samples / gains.m_deviceChannels);
        // Multiplied by 32767, not 32768, because 1.0 would otherwise become 32768, one more than
        // a Sint16 holds.
        for (int i = 0; i < samples; ++i)
            data[i] = static_cast<Sint16>(std::lround(gains.m_sum[static_cast<std::size_t>(i)] * 32767.0f));
    } else if (gains.m_format == AUDIO_F32SYS) {
        gains.m_limiter.process(reinterpret_cast<float*>(stream), bytes / (4 * gains.m_deviceChannels));
    }
}

}  // namespace desktop
