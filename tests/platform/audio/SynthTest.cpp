/*
 * Renders small recipes to PCM and measures the result instead of comparing it with stored
 * samples. Recipe text goes through the test kit's render, which parses and synthesises it; the
 * clip is then judged by its frame count, by upward zero crossings (pitch), by RMS (loudness) and
 * by its peak or largest step (clipping and clicks). Many recipes use 441 Hz because a cycle is
 * then exactly 100 frames at the 44100 Hz the samples are made at. Tolerances allow for cycles cut
 * by a window's edges; where silence or equality must be exact, the tests use EXPECT_EQ.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/SynthTestSupport.h"

namespace {

using namespace engine;
using testkit::largestStep;
using testkit::render;
using testkit::risingCrossings;
using testkit::rmsOf;
using testkit::sampleAt;

// The wave gets its quotes here, but the pitch is pasted in as it stands: a frequency goes in
// bare, while a note name must bring its own quotes, as in "\"A4\"". With no attack and no release
// the tone is at full level throughout and lasts exactly one second.
std::string steadyTone(const std::string& wave, const std::string& pitch) {
    return R"({"parts": [{"wave": ")" + wave + R"(", "pitch": )" + pitch +
           R"(, "length": 1, "envelope": {"attack": 0, "release": 0}}]})";
}

TEST(SynthTest, EveryWaveSoundsAtItsPitch) {
    const struct {
        const char* wave;
        const char* pitch;
        // Note frequencies rounded to whole cycles: C5 is 523.25 Hz, Bb3 is 233.08 Hz and C#6 is
        // 1108.73 Hz.
        int cyclesPerSecond;
    } cases[] = {
        {"sine", "441", 441},    {"square", "441", 441}, {"triangle", "441", 441},   {"saw", "441", 441},
        {"sine", "\"A4\"", 440}, {"saw", "\"C5\"", 523}, {"square", "\"Bb3\"", 233}, {"triangle", "\"C#6\"", 1109},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wave) + " " + c.pitch);
        const PcmClip clip = render(steadyTone(c.wave, c.pitch));
        ASSERT_EQ(clip.frames(), kSampleRate);
        // The tone starts at zero, not below it, so its first rise is not counted and a perfect
        // 441 Hz tone may give 440: hence the tolerance of 1.
        EXPECT_NEAR(risingCrossings(clip, 0, 1), c.cyclesPerSecond, 1);
        EXPECT_NEAR(sampleAt(clip, 0), 0, 0.01) << "every wave starts at rest";
    }
}

TEST(SynthTest, SlideGlidesToItsEndPitchByNoteOffAndHoldsIt) {
    const PcmClip clip = render(
        R"({"parts": [{"wave": "sine", "pitch": 441, "slide": 12, "length": 1, "envelope": {"release": 0.5}}]})");
    // The pitch climbs 12 semitones in the one held second, so at time t it is 441 * 2^t. Over the
    // first 0.1 s that makes about 45.7 cycles, against 44.1 without a slide.
    EXPECT_NEAR(risingCrossings(clip, 0, 0.1), 45, 2);
    EXPECT_NEAR(risingCrossings(clip, 0.45, 0.55), 62, 2) << "halfway up the octave: 441 * 2^0.5";
    // This window lies wholly after note-off at 1 s, where 882 Hz for 0.2 s gives 176.4 cycles.
    EXPECT_NEAR(risingCrossings(clip, 1.1, 1.3), 176, 2) << "the release keeps the end pitch";
}

TEST(SynthTest, EnvelopeRisesFallsToSustainAndReleasesToSilence) {
    const PcmClip clip = render(R"({"parts": [{"wave": "sine", "pitch": 441, "length": 1, "volume": 0.5,
        "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.5, "release": 0.3}}]})");
    EXPECT_EQ(clip.frames(), framesOf(1.3)) << "held time and release";
    // Volume times sustain is the tone's amplitude, and a sine's RMS is its amplitude over the
    // square root of 2: 0.25 / 1.414 = 0.177.
    const double sustained = 0.5 * 0.5 / std::sqrt(2.0);
    EXPECT_LT(rmsOf(clip, 0, 0.05), rmsOf(clip, 0.15, 0.2));
    // The window straddles the attack's end at 0.2 s, so both sides lie slightly below full
    // volume; the tolerance of 0.02 takes that in.
    EXPECT_NEAR(rmsOf(clip, 0.19, 0.21), 0.5 / std::sqrt(2.0), 0.02) << "full volume at the attack's end";
    EXPECT_NEAR(rmsOf(clip, 0.5, 1), sustained, 0.002);
    EXPECT_LT(rmsOf(clip, 1.1, 1.2), sustained);
    EXPECT_LT(rmsOf(clip, 1.29, 1.3), 0.002);
}

TEST(SynthTest, NoteLetGoDuringItsAttackFadesFromWhereItGotWithoutAClick) {
    const PcmClip clip = render(R"({"parts": [{"wave": "sine", "pitch": 441, "length": 0.05, "volume": 0.5,
        "envelope": {"attack": 0.2, "release": 0.1}}]})");
    EXPECT_EQ(clip.frames(), framesOf(0.15));
    // The note is held for 0.05 s of a 0.2 s attack, so it reaches 0.05 / 0.2 = 0.25 of its volume
    // of 0.5, a peak of 0.125.
    EXPECT_LT(clip.peak, 0.5 * 0.25 + 0.001) << "a quarter of the way up at note-off";
    // A sine of amplitude a moves at most 2 * pi * f / rate * a per frame. With a at 0.13, just
    // above the peak reached, the bound is about 0.0082.
    EXPECT_LT(largestStep(clip), 2 * 3.1416 * 441 / kSampleRate * 0.13) << "no jump bigger than the tone's own slope";
}

TEST(SynthTest, PanPlacesAVoiceBetweenTheSpeakersAtEqualPower) {
    // The gains are the cosine and sine of (pan + 1) * 45 degrees, so their squares add up to 1.
    // For a pan of 0.5 the angle is 67.5 degrees, giving 0.3827 and 0.9239.
    const struct {
        const char* pan;
        double left;
        double right;
    } cases[] = {{"-1", 1, 0}, {"0", std::sqrt(0.5), std::sqrt(0.5)}, {"1", 0, 1}, {"0.5", 0.3827, 0.9239}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        // A square wave's RMS equals its amplitude, so each channel should measure the volume of
        // 0.5 times its gain.
        const PcmClip clip = render(std::string(R"({"stereo": true, "parts": [{"wave": "square", "pitch": 100,
            "length": 1, "volume": 0.5, "envelope": {"attack": 0, "release": 0}, "pan": )") +
                                    c.pan + "}]}");
        // Fatal, because reading channel 1 of a mono clip would land on the next frame's sample.
        ASSERT_EQ(clip.channels, 2);
        EXPECT_NEAR(rmsOf(clip, 0, 1, 0), 0.5 * c.left, 0.005);
        EXPECT_NEAR(rmsOf(clip, 0, 1, 1), 0.5 * c.right, 0.005);
    }
}

// Note-off comes at 0.4 + 0.1 = 0.5 s and the release takes 0.2 s more. A single play therefore
// lasts 0.7 s, while the loop is cut at 0.5 s and its last 0.2 s are mixed into the beginning.
TEST(SynthTest, LoopEndsWhereTheLastVoiceLetsGoAndItsTailWrapsToTheStart) {
    const std::string parts = R"("parts": [{"wave": "sine", "pitch": 441, "at": 0.4, "length": 0.1,
        "envelope": {"release": 0.2}}])";
    const PcmClip once = render("{" + parts + "}");
    const PcmClip loop = render(R"({"loop": true, )" + parts + "}");
    EXPECT_EQ(once.frames(), framesOf(0.7));
    ASSERT_EQ(loop.frames(), framesOf(0.5));
    // Nothing sounds there in the single play, so the wrapped tail stands alone in the loop and
    // can be compared sample by sample.
    EXPECT_EQ(rmsOf(once, 0, 0.2), 0);
    for (std::int64_t f = 0; f < framesOf(0.2); ++f) {
        ASSERT_EQ(loop.samples[f], once.samples[f + framesOf(0.5)]) << "frame " << f;
    }
}

// At 120 beats a minute a beat is 0.5 s, so one pass of 1 + 1 + 0.5 + 0.5 beats takes 1.5 s. The
// release of 0 keeps notes from ringing into the rests, which must be exactly silent.
TEST(SynthTest, TuneFollowsItsTempoAndItsRestsCount) {
    const PcmClip clip = render(R"({"parts": [{"wave": "triangle", "tempo": 120, "repeat": 2,
        "envelope": {"release": 0}, "notes": ["A4 1", "- 1", "C5+E5 0.5", "- 0.5"]}]})");
    EXPECT_EQ(clip.frames(), framesOf(3)) << "two passes of three beats at half a second, the closing rest too";
    const struct {
        double from, to;
        bool sounds;
    } windows[] = {{0, 0.5, true}, {0.5, 1, false}, {1, 1.25, true},   {1.25, 1.5, false},
                   {1.5, 2, true}, {2, 2.5, false}, {2.5, 2.75, true}, {2.75, 3, false}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.from);
        if (w.sounds) {
            EXPECT_GT(rmsOf(clip, w.from, w.to), 0.1);
        } else {
            EXPECT_EQ(rmsOf(clip, w.from, w.to), 0);
        }
    }
    EXPECT_NEAR(risingCrossings(clip, 0, 0.5), 220, 1);
}

TEST(SynthTest, NoiseFiltersGiveItsColour) {
    const struct {
        // JSON pasted right after the "noise" key: the kind, then further keys of the same part.
        const char* noise;
        // Neighbouring white samples are independent, so a rise through zero falls on about one
        // pair in four: 44100 / 4 = 11025 a second. A filter moves the count towards the
        // frequencies it lets through.
        int fewestCrossings;
        int mostCrossings;
    } cases[] = {
        {R"("white")", 10000, 12000},
        {R"("low", "cutoff": 300)", 150, 600},
        {R"("band", "cutoff": 3000, "resonance": 4)", 2500, 4000},
        {R"("high", "cutoff": 12000)", 12000, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noise);
        const PcmClip clip = render(std::string(R"({"parts": [{"length": 1, "noise": )") + c.noise + "}]}");
        // One full second, so the count is per second. It skips the start and reaches 0.05 s into
        // the release, so the clip must be at least 1.05 s long.
        const int crossings = risingCrossings(clip, 0.05, 1.05);
        EXPECT_GE(crossings, c.fewestCrossings);
        EXPECT_LE(crossings, c.mostCrossings);
        // Guards against a filter that has the right crossings but lets almost nothing through.
        EXPECT_GT(rmsOf(clip, 0.1, 1), 0.02);
    }
}

TEST(SynthTest, SameRecipeGivesTheSameSamplesAndTheSeedPicksTheNoise) {
    const char* recipe = R"({"seed": 4, "parts": [{"noise": "band", "cutoff": 900, "length": 0.2},
        {"noise": "white", "length": 0.2}, {"wave": "saw", "pitch": 300, "length": 0.2}]})";
    const PcmClip first = render(recipe);
    EXPECT_EQ(render(recipe).samples, first.samples);
    // The same text but for the seed, so only the seed can account for a difference.
    EXPECT_NE(render(R"({"seed": 5, "parts": [{"noise": "band", "cutoff": 900, "length": 0.2},
        {"noise": "white", "length": 0.2}, {"wave": "saw", "pitch": 300, "length": 0.2}]})")
                  .samples,
              first.samples);
}

TEST(SynthTest, ChordNotesShareTheVolumeAndATooLoudMixIsClippedNotWrapped) {
    // Four sines at 0.8 each could add up to 3.2; sharing the volume keeps their sum within 0.8.
    // The lower bound shows that the chord is not made too quiet either.
    const PcmClip chord = render(R"({"parts": [{"wave": "sine", "chord": ["C4", "E4", "G4", "C5"], "length": 1,
        "volume": 0.8}]})");
    EXPECT_LE(chord.peak, 0.8);
    EXPECT_GT(chord.peak, 0.5);

    // Two equal tones in phase add up to an amplitude of 2, twice what a sample can hold. The peak
    // is taken before clipping.
    const PcmClip loud = render(R"({"parts": [
        {"wave": "sine", "pitch": 441, "length": 1, "volume": 1, "envelope": {"attack": 0}},
        {"wave": "sine", "pitch": 441, "length": 1, "volume": 1, "envelope": {"attack": 0}}]})");
    EXPECT_NEAR(loud.peak, 2, 0.01) << "reported, so the backend can say so";
    // The crest of the first cycle: 100 frames in, a quarter of 441 Hz.
    EXPECT_EQ(loud.samples[25], 32767);
    // The trough, three quarters into the cycle. Wrapping around would have flipped the sign here
    // and at the crest.
    EXPECT_EQ(loud.samples[75], -32767);
}

}  // namespace
