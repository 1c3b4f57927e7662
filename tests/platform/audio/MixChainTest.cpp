/*
 * Feeds made-up signals to the limiter and the mixer and measures what comes out, then checks how
 * many copies of a sound may play at once. Stereo buffers hold left and right in turn, so frame f
 * lies at 2f and 2f + 1, and frame counts are doubled wherever they become positions. The tests of
 * the signal work on real samples; the one on copies uses a silent backend and just asks which
 * voices still play.
 */
#include "platform/audio/MixChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace {

using namespace engine;

// The amplitude may be over 1: float samples can hold more than full scale, which is what the
// limiter is given to turn down.
std::vector<float> sine(double amplitude, double hertz, double seconds) {
    const auto frames = static_cast<std::size_t>(framesOf(seconds));
    std::vector<float> stereo(frames * 2);
    for (std::size_t f = 0; f < frames; ++f)
        stereo[f * 2] = stereo[f * 2 + 1] =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(f) / kSampleRate));
    return stereo;
}

double peakOf(const std::vector<float>& samples) {
    double peak = 0;
    for (float v : samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

double largestStep(const std::vector<float>& stereo) {
    double step = 0;
    // Compares samples two apart, which are neighbours on the left side; one apart would compare
    // left with right.
    for (std::size_t i = 2; i < stereo.size(); i += 2) step = std::max(step, static_cast<double>(std::fabs(stereo[i] - stereo[i - 2])));
    return step;
}

PcmClip monoClip(const std::vector<float>& stereo) {
    PcmClip clip;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767)));
    return clip;
}

TEST(MixChainTest, TheLimiterHoldsEveryPeakUnderItsCeilingInSmallOrLargeBlocks) {
    struct Case {
        const char* what;
        std::vector<float> signal;
    };
    std::vector<float> spike(20000, 0.0f);
    spike[10000] = spike[10001] = 4.0f;  // a step far over full scale, both sides
    std::vector<Case> cases = {{"a sine 6 dB over full scale", sine(2.0, 440, 0.5)},
                               {"a lone spike", spike},
                               {"a quiet start then a loud bass", sine(0.1, 80, 0.2)}};
    const std::vector<float> loud = sine(3.0, 80, 0.3);
    // The loud part follows directly on 0.2 seconds at 0.1, so the limiter meets the jump to 3.0
    // after a stretch that needed no turning down.
    cases.back().signal.insert(cases.back().signal.end(), loud.begin(), loud.end());
    for (const Case& c : cases) {
        // Blocks of 7 frames make the limiter carry its state over many calls. The signal is
        // changed in place, and the last block is cut to the frames that are left.
        for (const std::int64_t block : {std::int64_t{1024}, std::int64_t{7}}) {
            SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(block));
            std::vector<float> out = c.signal;
            SoftLimiter limiter(2);
            const std::int64_t frames = static_cast<std::int64_t>(out.size() / 2);
            for (std::int64_t at = 0; at < frames; at += block)
                limiter.process(out.data() + at * 2, std::min(block, frames - at));
            EXPECT_LE(peakOf(out), kLimiterCeiling + 1e-6);
            EXPECT_GT(peakOf(out), kLimiterCeiling * 0.9) << "turned down to the ceiling, not far under it";
        }
    }
}

TEST(MixChainTest, UnderTheCeilingTheLimiterOnlyDelays) {
    const std::vector<float> in = sine(0.8, 1000, 0.1);
    std::vector<float> out = in;
    SoftLimiter limiter(2);
    limiter.process(out.data(), static_cast<std::int64_t>(out.size() / 2));
    // The delay is given in frames and doubled to samples. Output i is held against input i - lag,
    // and what comes out before that has no input to compare with.
    const auto lag = static_cast<std::size_t>(SoftLimiter::latencyFrames()) * 2;
    for (std::size_t i = lag; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - lag]) << i;
}

TEST(MixChainTest, AMomentMixesUnderTheHeadroomAndAStoppedVoiceFadesOut) {
    // A full-scale square stopped in its middle: a cut would jump by the
    // whole swing.
    std::vector<float> square(static_cast<std::size_t>(framesOf(1.0)) * 2);
    // The level changes every 50 frames between -0.9 and 0.9, so an edge is a step of 1.8 before
    // the headroom.
    for (std::size_t f = 0; f < square.size() / 2; ++f) square[f * 2] = square[f * 2 + 1] = (f / 50) % 2 ? 0.9f : -0.9f;
    const PcmClip clip = monoClip(square);
    double before = 0;
    // One second is mixed of a voice that starts at 0.1 and is stopped at 0.5. The peak ahead of
    // the limiter is written to before; a single voice stays under the ceiling, so both peaks are
    // the same.
    const std::vector<float> mix = mixMoment({{&clip, 0.1, 1.0, true, 0, 0.5}}, 1, &before);
    EXPECT_NEAR(before, 0.9 * kMixHeadroom, 1e-3);
    EXPECT_NEAR(peakOf(mix), 0.9 * kMixHeadroom, 1e-3);
    EXPECT_EQ(mix[static_cast<std::size_t>(framesOf(0.09)) * 2], 0.0f) << "nothing before it starts";
    // The fade begins at the stop, so silence is due kFadeOutSeconds later; a millisecond is added
    // to be clear of its last frame.
    const auto stop = static_cast<std::size_t>(framesOf(0.5 + kFadeOutSeconds + 0.001)) * 2;
    EXPECT_EQ(peakOf(std::vector<float>(mix.begin() + static_cast<std::ptrdiff_t>(stop), mix.end())), 0.0f)
        << "silent once the fade is over";
    // The square's own edges are steps of the whole swing; the fades are not.
    const auto start = static_cast<std::size_t>(framesOf(0.1)) * 2;
    // These 40 samples are 20 frames, fewer than the 50 for which the square holds a level, so an
    // edge of the square does not get into the measurement.
    const std::vector<float> first(mix.begin() + static_cast<std::ptrdiff_t>(start),
                                   mix.begin() + static_cast<std::ptrdiff_t>(start + 40));
    EXPECT_LT(largestStep(first), 0.9 * kMixHeadroom * 0.1) << "it fades in";

    // Six copies started in one frame add up in phase: the limiter holds them.
    std::vector<MomentVoice> six(6, MomentVoice{&clip});
    const std::vector<float> loud = mixMoment(six, 0.5, &before);
    EXPECT_GT(before, 1.0);
    EXPECT_LE(peakOf(loud), kLimiterCeiling + 1e-6);
}

TEST(AudioCopiesTest, PastItsCopiesANewOneShotStopsTheOldestCopy) {
    struct Case {
        int copies;
        int starts;
    };
    // With 1 copy and 3 starts just bell 2 is left; with 3 and 5, bells 2 to 4 are; with 8 and 4
    // the limit is not reached and none is stopped.
    for (const Case c : {Case{1, 3}, Case{3, 5}, Case{8, 4}}) {
        SCOPED_TRACE("copies " + std::to_string(c.copies));
        Audio audio;
        // Clips are said to last 5 seconds and the test lets no time pass, so a bell that no
        // longer plays was stopped and did not run out.
        auto backend = std::make_unique<SilentAudioBackend>([](const std::string&) { return 5.0; });
        SilentAudioBackend& silent = *backend;
        audio.setBackend(std::move(backend));
        audio.setCopies([c](const std::string& name) { return name == "bell" ? c.copies : 99; });
        // Started before the bells, so it would be the first to go if looping sources were counted
        // among the copies.
        const int looped = audio.play(SoundClip{"bell"}, 1, true, SoundKind::Effect);
        std::vector<int> bells;
        for (int i = 0; i < c.starts; ++i) bells.push_back(audio.play(SoundClip{"bell"}, 1, false, SoundKind::Effect));
        const int tap = audio.play(SoundClip{"tap"}, 1, false, SoundKind::Effect);
        const int kept = std::min(c.copies, c.starts);
        for (int i = 0; i < c.starts; ++i)
            EXPECT_EQ(silent.playing(bells[static_cast<std::size_t>(i)]), i >= c.starts - kept) << "bell " << i;
        EXPECT_TRUE(silent.playing(tap)) << "another clip is let be";
        EXPECT_TRUE(silent.playing(looped)) << "so is a source looping it";
    }
}

}  // namespace
