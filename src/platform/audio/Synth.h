#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// A synthesised clip: 16-bit samples at kSampleRate, channels interleaved.
struct PcmClip {
    int channels = 1;
    std::vector<std::int16_t> samples;
    // The loudest sample before it was rounded to 16 bits, where 1 is full
    // scale; above 1 the clip was clipped.
    double peak = 0;

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

// Renders a recipe, mono or stereo as it says, exactly clipFrames(recipe)
// frames long. The same recipe gives the same samples on every run.
PcmClip synthesise(const SoundRecipe& recipe);

// The same clip made a piece at a time, for a caller that must not wait for
// a long one (a browser's frame, where the music would take a second): the
// pieces together give exactly the samples of synthesise().
class Synthesis {
public:
    explicit Synthesis(SoundRecipe recipe);
    ~Synthesis();
    Synthesis(const Synthesis&) = delete;
    Synthesis& operator=(const Synthesis&) = delete;

    // Makes about this much more of the clip (a frame of one voice, or a
    // sample's rounding, is one unit); true once the clip is whole.
    bool advance(std::int64_t units);
    bool done() const { return m_done; }
    // The clip, once done (empty before); it is handed over once.
    PcmClip take();

private:
    class Voice;
    SoundRecipe m_recipe;
    std::int64_t m_frames = 0;
    std::size_t m_mixSize = 0;
    std::vector<double> m_mix;
    std::size_t m_voice = 0;
    std::unique_ptr<Voice> m_current;
    std::size_t m_rounded = 0;
    PcmClip m_clip;
    bool m_done = false;
};

}  // namespace engine
