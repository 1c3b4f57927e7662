/*
 * Renders a recipe by adding its voices one after another into an interleaved mix of doubles, then
 * turning that into 16-bit samples. For each voice a VoiceSource yields the raw tone or noise,
 * which is multiplied by the envelope level and the channel gains. Phases, random numbers and
 * filter move on with each call, so frames must be asked for once each and in order.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/audio/EnvelopeLevel.h"
#include "platform/audio/NoiseFilterState.h"
#include "platform/audio/Waveform.h"
#include "platform/core/Random.h"

namespace engine {

namespace {

// A voice's sound before its envelope, one frame at a time from its start.
class VoiceSource {
public:
    // Each note of a tone gets its own phase, starting at 0. White noise leaves m_filter empty,
    // which nextNoise takes as the sign to return it unfiltered.
    explicit VoiceSource(const SoundVoice& voice) : m_voice(voice) {
        if (const Tone* tone = std::get_if<Tone>(&voice.sound)) m_phases.assign(tone->hertz.size(), 0.0);
        if (const Noise* noise = std::get_if<Noise>(&voice.sound)) {
            m_random.setSeed(noise->seed);
            if (noise->filter != NoiseFilter::White) {
                m_filter.emplace(noise->filter, noise->resonance);
                m_filter->setCutoff(noise->cutoff);
            }
        }
    }

    double next(std::int64_t frame) {
        if (const Tone* tone = std::get_if<Tone>(&m_voice.sound)) return nextTone(*tone, frame);
        return nextNoise(std::get<Noise>(m_voice.sound), frame);
    }

private:
    // How far through the held part of the voice, 0 to 1; sweeps end there.
    double progress(std::int64_t frame) const {
        // A voice with nothing held counts as fully through, which avoids dividing by zero.
        return m_voice.held > 0 ? std::min(1.0, static_cast<double>(frame) / static_cast<double>(m_voice.held)) : 1;
    }

    double nextTone(const Tone& tone, std::int64_t frame) {
        // Halfway through a slide of 12 semitones the ratio is 2^0.5, about 1.41, so 440 Hz has
        // become 622.
        const double ratio = tone.slideSemitones == 0 ? 1 : std::exp2(tone.slideSemitones / 12 * progress(frame));
        double sum = 0;
        for (std::size_t i = 0; i < m_phases.size(); ++i) {
            const double step = tone.hertz[i] * ratio / kSampleRate;
            sum += waveSample(tone.wave, m_phases[i], step);
            // Adding up steps keeps the wave continuous while the pitch slides; a phase worked out
            // from the frame number and current pitch would jump.
            m_phases[i] += step;
            m_phases[i] -= std::floor(m_phases[i]);
        }
        // The notes of a chord share the voice's volume.
        return sum / static_cast<double>(m_phases.size());
    }

    double nextNoise(const Noise& noise, std::int64_t frame) {
        const double white = static_cast<double>(m_random.next()) / 2147483648.0 - 1;
        if (!m_filter) return white;
        // The cutoff moves by equal ratios, not equal steps: from 400 to 1600, halfway is 800.
        if (noise.cutoffTo != noise.cutoff)
            m_filter->setCutoff(noise.cutoff * std::pow(noise.cutoffTo / noise.cutoff, progress(frame)));
        return m_filter->process(white);
    }

    const SoundVoice& m_voice;
    std::vector<double> m_phases;
    Random m_random;
    std::optional<NoiseFilterState> m_filter;
};

// Constant-power pan: the middle is as loud as either side alone.
std::array<double, 2> channelGains(const SoundVoice& voice, int channels) {
    if (channels == 1) return {voice.volume, 0};
    // Pan -1 gives angle 0, left only; 0 gives about 0.71 on both sides; 1 gives right only.
    const double angle = (voice.pan + 1) * std::numbers::pi / 4;
    return {voice.volume * std::cos(angle), voice.volume * std::sin(angle)};
}

}  // namespace

PcmClip synthesise(const SoundRecipe& recipe) {
    PcmClip clip;
    clip.channels = recipe.channels;
    const std::int64_t frames = clipFrames(recipe);
    if (frames <= 0) return clip;
    const auto channels = static_cast<std::size_t>(recipe.channels);
    std::vector<double> mix(static_cast<std::size_t>(frames) * channels, 0.0);

    for (const SoundVoice& voice : recipe.voices) {
        VoiceSource source(voice);
        const auto gains = channelGains(voice, recipe.channels);
        for (std::int64_t i = 0, length = voice.end() - voice.start; i < length; ++i) {
            const double sample = source.next(i) * envelopeLevel(voice.envelope, voice.held, i);
            std::int64_t frame = voice.start + i;
            // A loop folds a voice's tail back onto its beginning: in a clip of 1000 frames, frame
            // 1050 lands on 50. Otherwise the tail is cut off.
            if (recipe.loop)
                frame %= frames;
            else if (frame >= frames)
                break;
            for (std::size_t c = 0; c < channels; ++c)
                mix[static_cast<std::size_t>(frame) * channels + c] += sample * gains[c];
        }
    }

    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double value = mix[i] * recipe.volume;
        // Taken before clamping: a value of 1.5 gives peak 1.5 but sample 32767.
        clip.peak = std::max(clip.peak, std::fabs(value));
        clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    }
    return clip;
}

}  // namespace engine
