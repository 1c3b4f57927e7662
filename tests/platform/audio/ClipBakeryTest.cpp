/*
 * Checks that ClipBakery makes clips ahead of need, gives each one away once, and hands back a
 * problem for a sound it can't read.
 */
#include "platform/audio/ClipBakery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/SoundFolder.h"
#include "platform/audio/Synth.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(TB_CONTENT_DIR) / "sounds";

TEST(ClipBakeryTest, MakesEveryClipAheadAndHandsEachOverOnce) {
    engine::ClipBakery bakery(kSounds, engine::ClipBakery::Start::Held);
    EXPECT_FALSE(bakery.take("ding")) << "held: nothing is made yet";
    bakery.finish();

    engine::SoundFolder folder(kSounds);
    for (const char* name : {"ding", "music", "tap"}) {
        SCOPED_TRACE(name);
        const auto baked = bakery.take(name);
        ASSERT_TRUE(baked && baked->pcm);
        EXPECT_EQ(baked->pcm->samples, engine::synthesise(*folder.recipe(name)).samples);
    }
    // This take comes back empty but also orders the clip anew, which is why the finish below has
    // something to make.
    EXPECT_FALSE(bakery.take("ding")) << "asked again, it is made again";
    bakery.finish();
    EXPECT_TRUE(bakery.take("ding"));
}

TEST(ClipBakeryTest, ASoundWithoutARecipeComesBackWithItsProblem) {
    engine::ClipBakery bakery(kSounds);
    // The first take is what asks for this name; the result after finish carries a problem in
    // place of samples.
    EXPECT_FALSE(bakery.take("no-such"));
    bakery.finish();
    const auto baked = bakery.take("no-such");
    ASSERT_TRUE(baked);
    EXPECT_FALSE(baked->pcm);
    EXPECT_EQ(baked->problem, "sounds/no-such.json: can't be read");
}

}  // namespace
