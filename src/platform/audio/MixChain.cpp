#include "platform/audio/MixChain.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {
// Back up by this fraction of the way each frame: about 80 ms to recover.
const double kRelease = 1 - std::exp(-1.0 / (0.08 * kSampleRate));
}  // namespace

SoftLimiter::SoftLimiter(int channels)
    : m_channels(std::max(1, channels)),
      m_delay(static_cast<std::size_t>(latencyFrames() * std::max(1, channels)), 0.0f),
      m_required(kLookahead, 1.0),
      m_smoothing(kLookahead, 1.0),
      m_smoothSum(kLookahead) {}

void SoftLimiter::process(float* samples, std::int64_t frames) {
    const auto channels = static_cast<std::size_t>(m_channels);
    const std::size_t delayFrames = static_cast<std::size_t>(latencyFrames());
    for (std::int64_t f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<std::size_t>(f) * channels;
        double peak = 0;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, static_cast<double>(std::fabs(frame[c])));
        m_required[m_at] = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0;
        // The lowest gain any frame still ahead of the output asks for, held,
        // then let back up slowly.
        const double lowest = *std::min_element(m_required.begin(), m_required.end());
        m_held = std::min(lowest, m_held + (1 - m_held) * kRelease);
        // Averaged over the look-ahead, the gain reaches a peak's need by the
        // time the peak leaves the delay, without a step.
        m_smoothSum += m_held - m_smoothing[m_at];
        m_smoothing[m_at] = m_held;
        m_at = (m_at + 1) % kLookahead;
        // Summed afresh once a round, so that hours of running add no drift.
        if (m_at == 0) m_smoothSum = std::accumulate(m_smoothing.begin(), m_smoothing.end(), 0.0);
        const double gain = std::min(1.0, m_smoothSum / kLookahead);
        // Out of the delay line: the frame that entered latencyFrames() ago.
        for (std::size_t c = 0; c < channels; ++c) {
            float& delayed = m_delay[m_delayAt * channels + c];
            const float in = frame[c];
            const double out = std::clamp(static_cast<double>(delayed) * gain, -kLimiterCeiling, kLimiterCeiling);
            frame[c] = static_cast<float>(out);
            delayed = in;
        }
        m_delayAt = (m_delayAt + 1) % delayFrames;
    }
}

std::vector<float> mixMoment(const std::vector<MomentVoice>& voices, double seconds, double* unlimitedPeak) {
    const auto frames = static_cast<std::size_t>(std::max<std::int64_t>(0, framesOf(seconds)));
    const std::size_t tail = static_cast<std::size_t>(SoftLimiter::latencyFrames());
    std::vector<float> mix((frames + tail) * 2, 0.0f);
    std::vector<double> sum((frames + tail) * 2, 0.0);
    for (const MomentVoice& voice : voices) {
        if (!voice.clip || voice.clip->frames() == 0) continue;
        const PcmClip& clip = *voice.clip;
        const auto clipFramesCount = static_cast<std::size_t>(clip.frames());
        const auto first = static_cast<std::size_t>(std::max<std::int64_t>(0, framesOf(voice.at)));
        std::size_t last = frames;
        if (voice.stopAt >= 0) last = std::min(last, static_cast<std::size_t>(std::max<std::int64_t>(0, framesOf(voice.stopAt))));
        std::size_t read = static_cast<std::size_t>(std::max<std::int64_t>(0, framesOf(voice.from))) % clipFramesCount;
        const double gain = voice.volume * kMixHeadroom / 32767.0;
        // Faded in and, when stopped, out, as the backends do.
        const double fadeIn = static_cast<double>(framesOf(kFadeInSeconds));
        const double fadeOut = static_cast<double>(framesOf(kFadeOutSeconds));
        const std::size_t end = voice.stopAt >= 0 ? std::min(frames, last + static_cast<std::size_t>(fadeOut)) : last;
        for (std::size_t f = first; f < end; ++f, ++read) {
            if (read >= clipFramesCount) {
                if (!voice.loop) break;
                read = 0;
            }
            double fade = std::min(1.0, static_cast<double>(f - first) / fadeIn);
            if (f >= last) fade *= 1 - static_cast<double>(f - last) / fadeOut;
            // A mono clip plays the same on both sides, as the device plays it.
            const auto at = read * static_cast<std::size_t>(clip.channels);
            const double left = clip.samples[at] * gain * fade;
            const double right = clip.channels > 1 ? clip.samples[at + 1] * gain * fade : left;
            sum[f * 2] += left;
            sum[f * 2 + 1] += right;
        }
    }
    double peak = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        peak = std::max(peak, std::fabs(sum[i]));
        mix[i] = static_cast<float>(std::clamp(sum[i], -1.0, 1.0));
    }
    if (unlimitedPeak) *unlimitedPeak = peak;
    SoftLimiter limiter(2);
    limiter.process(mix.data(), static_cast<std::int64_t>(frames + tail));
    // Drop the limiter's lag, so the moment's times stay where they were.
    mix.erase(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(tail * 2));
    return mix;
}

}  // namespace engine
