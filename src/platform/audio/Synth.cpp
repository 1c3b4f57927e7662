/*
 * Renders a sound recipe into 16-bit samples in three stages that draw on one budget of units:
 * clearing the mix, adding the voices one after another, then rounding. Synthesis keeps how far
 * each stage has come in its members, so advance() can stop partway and go on at the next call. A
 * voice's source carries its phases, random numbers and filter from frame to frame, so its frames
 * must be asked for in order, without gaps. synthesise() runs the same stages with the largest
 * budget there is.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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
        // A voice with nothing held counts as fully swept, which also avoids dividing by zero.
        return m_voice.held > 0 ? std::min(1.0, static_cast<double>(frame) / static_cast<double>(m_voice.held)) : 1;
    }

    double nextTone(const Tone& tone, std::int64_t frame) {
        // A slide of 12 semitones has the ratio 2^0.5, about 1.414, halfway through the held part
        // and 2 at its end, where it stays.
        const double ratio = tone.slideSemitones == 0 ? 1 : std::exp2(tone.slideSemitones / 12 * progress(frame));
        double sum = 0;
        for (std::size_t i = 0; i < m_phases.size(); ++i) {
            const double step = tone.hertz[i] * ratio / kSampleRate;
            sum += waveSample(tone.wave, m_phases[i], step);
            // The phase is summed step by step, not worked out from the frame, so a sliding pitch
            // bends the wave without a jump. Wrapping keeps it from 0 up to 1.
            m_phases[i] += step;
            m_phases[i] -= std::floor(m_phases[i]);
        }
        // The notes of a chord share the voice's volume.
        return sum / static_cast<double>(m_phases.size());
    }

    double nextNoise(const Noise& noise, std::int64_t frame) {
        // A random 0 becomes -1 and 2147483648 becomes 0.
        const double white = static_cast<double>(m_random.next()) / 2147483648.0 - 1;
        if (!m_filter) return white;
        // The cutoff moves by equal ratios, not equal steps: from 200 to 800 it passes 400
        // halfway.
        if (noise.cutoffTo != noise.cutoff)
            m_filter->setCutoff(noise.cutoff * std::pow(noise.cutoffTo / noise.cutoff, progress(frame)));
        return m_filter->process(white);
    }

    // Points into the recipe that Synthesis holds, so that recipe's voices must not move or change
    // while a voice is being mixed.
    const SoundVoice& m_voice;
    std::vector<double> m_phases;
    Random m_random;
    std::optional<NoiseFilterState> m_filter;
};

// Constant-power pan: the middle is as loud as either side alone.
std::array<double, 2> channelGains(const SoundVoice& voice, int channels) {
    // Mono ignores pan, and the second gain goes unused.
    if (channels == 1) return {voice.volume, 0};
    // Pan -1 gives angle 0, all in the first channel; pan 0 gives a quarter of pi, about 0.707 in
    // each, whose squares add up to 1.
    const double angle = (voice.pan + 1) * std::numbers::pi / 4;
    return {voice.volume * std::cos(angle), voice.volume * std::sin(angle)};
}

}  // namespace

// One voice being mixed in: its source, its gains and how far it has come.
class Synthesis::Voice {
public:
    Voice(const SoundVoice& voice, int channels) : source(voice), gains(channelGains(voice, channels)) {}
    VoiceSource source;
    std::array<double, 2> gains;
    std::int64_t at = 0;
};

Synthesis::Synthesis(SoundRecipe recipe) : m_recipe(std::move(recipe)) {
    m_clip.channels = m_recipe.channels;
    m_frames = clipFrames(m_recipe);
    // With no frames the clip is whole at once: advance() returns true and take() gives no
    // samples.
    if (m_frames <= 0) {
        m_done = true;
        return;
    }
    // Cleared a piece at a time too: a long clip's mix is many megabytes.
    m_mixSize = static_cast<std::size_t>(m_frames) * static_cast<std::size_t>(m_recipe.channels);
    // Reserved up front so that growing the mix in pieces never copies what is already cleared.
    m_mix.reserve(m_mixSize);
}

Synthesis::~Synthesis() = default;

bool Synthesis::advance(std::int64_t units) {
    const auto channels = static_cast<std::size_t>(m_recipe.channels);
    while (!m_done && units > 0) {
        if (m_mix.size() < m_mixSize) {
            const std::size_t more = std::min(m_mixSize - m_mix.size(), static_cast<std::size_t>(units));
            m_mix.resize(m_mix.size() + more, 0.0);
            units -= static_cast<std::int64_t>(more);
            continue;
        }
        if (m_voice < m_recipe.voices.size()) {
            const SoundVoice& voice = m_recipe.voices[m_voice];
            if (!m_current) m_current = std::make_unique<Voice>(voice, m_recipe.channels);
            Voice& v = *m_current;
            const std::int64_t length = voice.end() - voice.start;
            bool ended = false;
            for (; v.at < length && units > 0; ++v.at, --units) {
                const double sample = v.source.next(v.at) * envelopeLevel(voice.envelope, voice.held, v.at);
                std::int64_t frame = voice.start + v.at;
                if (m_recipe.loop) {
                    // A tail past the end of a looping clip is mixed into its beginning: with 1000
                    // frames, frame 1050 lands on 50.
                    frame %= m_frames;
                } else if (frame >= m_frames) {
                    // Later frames lie even further past the end, so the rest of this voice can be
                    // skipped.
                    ended = true;
                    break;
                }
                for (std::size_t c = 0; c < channels; ++c)
                    m_mix[static_cast<std::size_t>(frame) * channels + c] += sample * v.gains[c];
            }
            if (ended || v.at >= length) {
                m_current.reset();
                ++m_voice;
            }
            continue;
        }
        m_clip.samples.reserve(m_mixSize);
        for (; m_rounded < m_mix.size() && units > 0; ++m_rounded, --units) {
            const double value = m_mix[m_rounded] * m_recipe.volume;
            m_clip.peak = std::max(m_clip.peak, std::fabs(value));
            // A value of 1.5 is stored as 32767, while peak, taken before the clamp, still shows
            // 1.5.
            m_clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767)));
        }
        if (m_rounded >= m_mix.size()) {
            m_done = true;
            m_mix = {};
        }
    }
    return m_done;
}

PcmClip Synthesis::take() {
    if (!m_done) return {};
    PcmClip clip = std::move(m_clip);
    // Moving leaves peak behind, so the clip is reset; channels is put back, and a second take()
    // gives an empty clip of the same layout.
    m_clip = {};
    m_clip.channels = clip.channels;
    return clip;
}

PcmClip synthesise(const SoundRecipe& recipe) {
    Synthesis whole(recipe);
    whole.advance(std::numeric_limits<std::int64_t>::max());
    return whole.take();
}

}  // namespace engine
