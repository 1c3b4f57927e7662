#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

// Every clip is made at this rate; times inside a recipe are kept in frames
// (one sample per channel) so that lengths add up exactly.
inline constexpr int kSampleRate = 44100;
// The longest clip a recipe may make: a mistyped number must not ask for
// gigabytes of samples.
inline constexpr double kMaxSoundSeconds = 120;

enum class Wave { Sine, Square, Triangle, Saw };
enum class NoiseFilter { White, LowPass, HighPass, BandPass };

// Attack, decay and release in frames; sustain is the level held after the
// decay, from 0 to 1.
struct Envelope {
    std::int64_t attack = 0;
    std::int64_t decay = 0;
    double sustain = 1;
    std::int64_t release = 0;
};

struct Tone {
    Wave wave = Wave::Sine;
    std::vector<double> hertz;  // one pitch, or the notes of a chord
    double slideSemitones = 0;  // pitch change reached at note-off
};

struct Noise {
    NoiseFilter filter = NoiseFilter::White;
    double cutoff = 1000;    // Hz at the start
    double cutoffTo = 1000;  // Hz at note-off
    double resonance = 0.7071;
    std::uint64_t seed = 1;
};

// One sounding thing on the clip's timeline: a tone, a chord or a noise.
struct SoundVoice {
    std::int64_t start = 0;
    std::int64_t held = 0;  // from start to note-off; the release follows
    Envelope envelope;
    std::variant<Tone, Noise> sound;
    double volume = 0.5;
    double pan = 0;  // -1 left to 1 right; stereo clips only

    std::int64_t end() const { return start + held + envelope.release; }
};

// A recipe read from content/sounds/<name>.json (docs/SOUNDS.md), with
// tunes already laid out as single voices.
struct SoundRecipe {
    int channels = 1;
    // Made to loop: the clip ends where the last voice lets go, and the
    // release tails wrap around to the start, so the loop has no seam.
    bool loop = false;
    double volume = 1;
    // How many of its voices may sound at once; one more stops the oldest,
    // so with 1 a bell rings again instead of piling up.
    int copies = 3;
    std::vector<SoundVoice> voices;
    // Frames the clip lasts at least: a tune's closing rests count too.
    std::int64_t lastsAtLeast = 0;
};

// Seconds to frames, rounded to the nearest frame.
std::int64_t framesOf(double seconds);
// The clip's length in frames: where the last release ends, or for a loop
// where the last voice lets go; never before a tune's closing rests end.
std::int64_t clipFrames(const SoundRecipe& recipe);
double clipSeconds(const SoundRecipe& recipe);

}  // namespace engine
