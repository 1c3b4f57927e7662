#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "headless/SoundLengths.h"
#include "platform/audio/SoundFolder.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthTestSupport.h"

namespace {

using namespace engine;
using testkit::largestStep;
using testkit::rmsOf;
using testkit::sampleAt;

const std::filesystem::path kSounds = std::filesystem::path(TB_CONTENT_DIR) / "sounds";

// What a recipe must come out as: its length in seconds, with any release included, and one
// channel or two.
struct Plan {
    double seconds;
    int channels;
};

// Every sound, each with the length its recipe is written for.
const std::map<std::string, Plan> kPlans = {
    {"tap", {0.07, 1}},
    {"pop", {0.11, 1}},
    {"coin", {0.47, 1}},
    {"ding", {1.5, 1}},
    {"whoosh", {0.5, 1}},
    {"splash", {1.1, 1}},
    {"sizzle", {1.55, 1}},
    {"video-sizzle", {1.6, 1}},
    {"yay", {1.4, 1}},
    {"click", {0.022, 1}},
    // A thing whose turn has not come.
    {"not-yet", {0.28, 1}},
    // 16 bars of 4 beats at 144 beats a minute.
    {"music", {64 * 60.0 / 144, 2}},
    // The house video's tune: 30 beats at 120 a minute, and the last chord's release.
    {"video-music", {15.05, 2}},
    // The good night's lullaby: 32 beats at 66 a minute, made to loop.
    {"lullaby", {32 * 60.0 / 66, 2}},
    // The kitchen.
    {"pour", {4.0, 1}},
    {"boil", {3.0, 1}},
    {"switch", {0.18, 1}},
    {"tray", {0.48, 1}},
    {"chew", {0.76, 1}},
    {"bell", {1.4, 1}},
    {"sparkle", {0.74, 2}},
    // The hall's cheers and happy voices.
    {"cheer-1", {1.0, 1}},
    {"cheer-2", {1.03, 1}},
    {"cheer-3", {0.96, 1}},
    {"cheer-4", {1.15, 1}},
    {"cheer-5", {1.01, 1}},
    {"cheer-6", {1.12, 1}},
    {"voice-1", {0.44, 1}},
    {"voice-2", {0.59, 1}},
    {"voice-3", {0.64, 1}},
    {"voice-4", {0.7, 1}},
    {"voice-5", {0.475, 1}},
    // The shake level: the blender's whirr, a loop.
    {"shake-blender", {1.2, 1}},
    // The meat kitchen.
    {"meat-frying", {2.0, 1}},
    // The pizza kitchen.
    {"pizza-oven", {2.4, 1}},
    // The pasta kitchen: the pan boiling, sauce squeezed from a bottle; both loop.
    {"pasta-boil", {2.4, 1}},
    {"pasta-sauce", {1.6, 1}},
};

TEST(SynthContentTest, EveryRecipeIsPlannedAndEveryPlannedSoundHasARecipe) {
    // Used as a set of the names on disk; the stem drops the folder and the extension, which
    // leaves the name used in the table.
    std::map<std::string, bool> found;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds))
        if (entry.path().extension() == ".json") found[entry.path().stem().string()] = true;
    for (const auto& [name, plan] : kPlans) EXPECT_TRUE(found.count(name)) << name << " has no recipe";
    for (const auto& [name, yes] : found) EXPECT_TRUE(kPlans.count(name)) << name << " has no plan here";
}

TEST(SynthContentTest, EverySoundIsAudibleSoftAndExactlyAsLongAsPlanned) {
    SoundFolder folder(kSounds);
    // A second source of lengths, used for silent runs; it has to agree with the synthesised clip,
    // or sounds would end at other times there.
    headless::SoundLengths silentLengths(kSounds);
    for (const auto& [name, plan] : kPlans) {
        SCOPED_TRACE(name);
        std::string error;
        const SoundRecipe* recipe = folder.recipe(name, &error);
        ASSERT_TRUE(recipe) << error;
        const PcmClip clip = synthesise(*recipe);
        EXPECT_EQ(clip.frames(), framesOf(plan.seconds));
        EXPECT_EQ(clip.channels, plan.channels);
        // Rounded to whole frames, since seconds times the sample rate may miss the whole number
        // by a tiny fraction.
        EXPECT_EQ(std::llround(silentLengths(name) * kSampleRate), clip.frames())
            << "the headless runner lets it play exactly as long";
        EXPECT_GT(rmsOf(clip, 0, plan.seconds), 0.02) << "audible";
        EXPECT_LT(clip.peak, 0.8) << "headroom below full scale";
        // A loop runs from its end straight into its start and needn't touch silence there. The
        // skip stands below the length and level checks, so loops still have to pass those.
        if (recipe->loop) continue;
        for (int c = 0; c < clip.channels; ++c) {
            EXPECT_LT(std::fabs(sampleAt(clip, 0, c)), 0.01) << "starts from silence";
            EXPECT_LT(std::fabs(sampleAt(clip, clip.frames() - 1, c)), 0.01) << "fades out to silence";
        }
    }
}

TEST(SynthContentTest, MusicLoopsWithoutASeam) {
    SoundFolder folder(kSounds);
    const SoundRecipe* music = folder.recipe("music");
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->loop);
    const PcmClip clip = synthesise(*music);
    for (int c = 0; c < clip.channels; ++c) {
        SCOPED_TRACE(c);
        // On repeat the first sample follows the last, so their difference is the jump heard at
        // the seam. Each channel is measured by itself, as a click could sit in just one.
        const double seam = std::fabs(sampleAt(clip, 0, c) - sampleAt(clip, clip.frames() - 1, c));
        EXPECT_LE(seam, largestStep(clip, c)) << "the step from the end back to the start is like any other";
        // A fixed limit as well, because a clip with large steps elsewhere would let a large seam
        // pass the check above.
        EXPECT_LT(seam, 0.05);
    }
}

}  // namespace

// The browser makes its clips a piece at a time across frames: whatever the
// pieces, every sound must come out sample for sample as made in one go.
TEST(SynthContentTest, EverySoundMadeInPiecesIsTheSoundMadeWhole) {
    SoundFolder folder(kSounds);
    for (const auto& [name, plan] : kPlans) {
        const SoundRecipe* recipe = folder.recipe(name);
        ASSERT_TRUE(recipe) << name;
        const PcmClip whole = synthesise(*recipe);
        // A piece of one, and pieces that end inside voices and inside the rounding.
        for (const std::int64_t piece : {std::int64_t{1}, std::int64_t{997}, std::int64_t{65536}}) {
            if (piece == 1 && plan.seconds > 2) continue;  // the long ones take too many calls of one
            SCOPED_TRACE(name + " in pieces of " + std::to_string(piece));
            Synthesis pieces(*recipe);
            while (!pieces.advance(piece))
                EXPECT_TRUE(pieces.take().samples.empty()) << "nothing is handed over before the clip is whole";
            const PcmClip made = pieces.take();
            EXPECT_EQ(made.channels, whole.channels);
            EXPECT_EQ(made.peak, whole.peak);
            EXPECT_TRUE(made.samples == whole.samples);
            EXPECT_TRUE(pieces.take().samples.empty()) << "the clip is handed over once";
        }
    }
}
