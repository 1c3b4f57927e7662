/*
 * Bakes short sound recipes into clips and checks the figures measured from them. Each recipe is a
 * signal whose properties are known beforehand, such as a pure tone or white noise, so the
 * expected figures come from the signal and not from an earlier measurement. The loop test passes
 * true to the measurement and looks at the join between end and start.
 */
#include "soundcheck/SoundFigures.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/audio/SoundRecipeReader.h"

namespace {

// A recipe that doesn't parse records a failure and yields an empty clip, so the calling test
// still runs on to its own checks.
engine::PcmClip bake(std::string_view recipeText) {
    std::string error;
    const auto recipe = engine::parseSoundRecipe(recipeText, "sounds/test.json", error);
    EXPECT_TRUE(recipe) << error;
    return recipe ? engine::synthesise(*recipe) : engine::PcmClip{};
}

TEST(SoundFiguresTest, LoudnessFollowsTheStandardAndTheFiguresFindHissBassAndLateStarts) {
    // A 1 kHz sine at -20 dBFS on both sides is -20 LUFS by BS.1770.
    const auto tone = soundcheck::measure(
        bake(R"({"parts": [{"wave": "sine", "pitch": 1000, "length": 1, "volume": 0.1,
                 "envelope": {"attack": 0, "release": 0}}]})"), false);
    EXPECT_NEAR(tone.loudness, -20, 0.2);
    // Volume 0.1 is 20 * log10(0.1) = -20 dB, and the zero attack and release keep that level from
    // the first sample to the last.
    EXPECT_NEAR(tone.peakDb, -20, 0.1);
    EXPECT_LT(tone.onsetMs, 1);
    EXPECT_LT(tone.highShare, 0.01);
    EXPECT_NEAR(tone.tabletLossDb, 0, 0.5);

    const auto hiss = soundcheck::measure(bake(R"({"parts": [{"noise": "white", "length": 1}]})"), false);
    EXPECT_GT(hiss.highShare, 0.5) << "white noise is two thirds above 8 kHz";
    const auto soft = soundcheck::measure(
        bake(R"({"parts": [{"noise": "band", "cutoff": 2200, "resonance": 1.2, "length": 1}]})"), false);
    EXPECT_LT(soft.highShare, 0.1);

    const auto rumble = soundcheck::measure(
        bake(R"({"parts": [{"wave": "sine", "pitch": 60, "length": 1, "volume": 0.5}]})"), false);
    EXPECT_LT(rumble.tabletLossDb, -15) << "a small speaker plays nothing of it";

    const auto slow = soundcheck::measure(
        bake(R"({"parts": [{"wave": "sine", "pitch": 440, "length": 0.5, "volume": 0.5,
                 "envelope": {"attack": 0.3}}]})"), false);
    // The attack lasts 300 ms, but the bound is only 10 ms, so the test doesn't depend on the
    // exact level at which the sound counts as begun.
    EXPECT_GT(slow.onsetMs, 10);
}

TEST(SoundFiguresTest, ALoopWithAHoleAtItsSeamIsFoundAndASeamlessOneIsNot) {
    const auto holed = soundcheck::measure(
        bake(R"({"loop": true, "parts": [{"noise": "band", "cutoff": 1000, "length": 2,
                 "envelope": {"attack": 0.05, "release": 0.05}}]})"), true);
    const auto crossed = soundcheck::measure(
        bake(R"({"loop": true, "parts": [
                 {"noise": "band", "cutoff": 1000, "length": 1, "envelope": {"attack": 1, "release": 1}},
                 {"at": 1, "noise": "band", "cutoff": 1000, "length": 1, "envelope": {"attack": 1, "release": 1}}]})"),
        true);
    // The single part fades in and out over 50 ms, which leaves a dip where the end meets the
    // start.
    EXPECT_LT(holed.seamDipDb, -3);
    EXPECT_GT(crossed.seamDipDb, -1.5);
    // The limit is the clip's own largest step, as noise jumps between samples everywhere and a
    // fixed limit would depend on its volume.
    EXPECT_LE(crossed.seamStep, crossed.largestStep);
}

}  // namespace
