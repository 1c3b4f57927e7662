/*
 * Checks how settings passed to a headless backend show up in its engine: where preferences are
 * kept, the random sequence, the build list, the platform, reachability, video placements and the
 * length of silent sounds. Each backend test fills a settings object over its own temporary
 * folder, builds a backend on the hall scenes and then questions it. The last test asks the
 * sound-length lookup directly, without a backend.
 */
#include <gtest/gtest.h>

#include "headless/HeadlessBackend.h"
#include "run/ReplayFixture.h"
#include "headless/SoundLengths.h"
#include "platform/audio/Audio.h"
#include "platform/services/AppServices.h"
#include "platform/services/PrefStore.h"
#include "support/TempDir.h"

namespace {

using engine::testkit::TempDir;
using engine::testkit::writeTextFile;

headless::BackendSettings settingsIn(const TempDir& dir) {
    headless::BackendSettings settings;
    settings.contentDir = dir.path();
    return settings;
}

// No save is called here, so a preference has to reach the file by the time its backend is
// destroyed; the inner scopes end each backend before the folder or file is looked at.
TEST(HeadlessBackendTest, KeepsPreferencesInTheGivenFileOrInMemory) {
    TempDir dir;
    headless::BackendSettings settings = settingsIn(dir);
    {
        headless::HeadlessBackend memoryOnly(settings, headless::testing::makeHallScenes());
        memoryOnly.engine().prefs().setInt("Coins", 30);
    }
    EXPECT_TRUE(dir.entryNames().empty()) << "no file without --prefs";

    settings.prefsFile = dir / "prefs.txt";
    {
        headless::HeadlessBackend first(settings, headless::testing::makeHallScenes());
        first.engine().prefs().setInt("Coins", 40);
    }
    // The fallback is 0, so a value that never reached the file fails here instead of passing as
    // 40.
    headless::HeadlessBackend second(settings, headless::testing::makeHallScenes());
    EXPECT_EQ(second.engine().prefs().getInt("Coins", 0), 40);
}

TEST(HeadlessBackendTest, IsSeededAndHeadless) {
    TempDir dir;
    headless::BackendSettings settings = settingsIn(dir);
    settings.seed = 7;
    settings.buildList = {"Hall"};
    headless::HeadlessBackend backend(settings, headless::testing::makeHallScenes());
    // The draws are compared in order, so a single extra draw from the engine's generator during
    // construction would shift the sequence and fail the test.
    engine::Random same(7);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(backend.engine().random().next(), same.next());
    EXPECT_EQ(backend.engine().app().platformKind(), engine::PlatformKind::Headless);
    EXPECT_EQ(backend.engine().buildList(), settings.buildList);

    std::string error;
    EXPECT_FALSE(backend.loadScene("Kitchen", error));
    EXPECT_EQ(error, "Scene \"Kitchen\" couldn't be loaded: it is not in the build list");
    EXPECT_TRUE(backend.loadScene("Hall", error));
}

TEST(HeadlessBackendTest, TellsTheGameWhatItWasToldOfTheSystem) {
    TempDir dir;
    headless::BackendSettings settings = settingsIn(dir);
    {
        headless::HeadlessBackend online(settings, headless::testing::makeHallScenes());
        EXPECT_TRUE(online.engine().app().internetReachable()) << "online unless told otherwise";
    }
    settings.offline = true;
    settings.platform = engine::PlatformKind::Android;
    settings.videos.placement.fill = engine::VideoFill::None;
    headless::HeadlessBackend android(settings, headless::testing::makeHallScenes());
    EXPECT_FALSE(android.engine().app().internetReachable());
    EXPECT_EQ(android.engine().app().platformKind(), engine::PlatformKind::Android);
    // Initialized first, so that the answer below comes from the fill setting and not from a
    // network that was never started.
    android.engine().videos().placement().initialize("game");
    EXPECT_FALSE(android.engine().videos().placement().isReady("rewardedVideo")) << "the placement network has none";
}

TEST(HeadlessBackendTest, SilentSoundsLastAsLongAsTheirRecipesSay) {
    TempDir dir;
    std::filesystem::create_directory(dir / "sounds");
    // 0.2 s held and a 0.05 s release.
    writeTextFile(dir / "sounds" / "ding.json", R"({"parts": [{"wave": "sine", "pitch": "A5", "length": 0.2}]})");
    headless::HeadlessBackend backend(settingsIn(dir), headless::testing::makeHallScenes());
    auto& audio = backend.audio();
    const int ding = audio.play(engine::SoundClip{"ding"}, 1, false);
    const int other = audio.play(engine::SoundClip{"unknown"}, 1, false);
    // At 0.2 s the ding is in its release, with 0.05 s left. The next step makes 0.3 s, past its
    // end at 0.25 s, while the unknown clip still has 0.7 s to go.
    backend.step(0.2);
    EXPECT_TRUE(audio.playing(ding));
    backend.step(0.1);
    EXPECT_FALSE(audio.playing(ding));
    EXPECT_TRUE(audio.playing(other)) << "one second without a recipe";
}

TEST(SoundLengthsTest, TakesTheRecipesLengthOrFallsBackToOneSecond) {
    TempDir dir;
    const auto sounds = dir / "sounds";
    std::filesystem::create_directories(sounds / "kitchen");
    writeTextFile(sounds / "ding.json", R"({"parts": [{"wave": "sine", "pitch": 880, "length": 0.2}]})");
    // The start counts too: 1 + 2 = 3 s, and the explicit zero release replaces the 0.05 s that
    // ding gets without an envelope.
    writeTextFile(sounds / "kitchen" / "pour.json",
                  R"({"parts": [{"noise": "white", "at": 1, "length": 2, "envelope": {"release": 0}}]})");
    writeTextFile(sounds / "broken.json", R"({"parts": )");
    // Valid JSON but without parts: the top-level length of 12 is not used.
    writeTextFile(sounds / "old.json", R"({"length": 12})");
    writeTextFile(sounds / "backwards.json", R"({"parts": [{"wave": "sine", "pitch": 880, "length": -2}]})");
    // A lookup that left the sounds folder would find this readable recipe and give about 5 s
    // instead of 1.
    writeTextFile(dir / "outside.json", R"({"parts": [{"wave": "sine", "pitch": 880, "length": 5}]})");

    headless::SoundLengths lengths(sounds);
    const struct {
        const char* name;
        double seconds;
    } cases[] = {
        {"ding", 0.25},
        {"kitchen/pour", 3},
        {"broken", 1},
        {"old", 1},
        {"backwards", 1},
        {"missing", 1},
        {"", 1},
        // Names stay inside the sounds folder.
        {"../outside", 1},
        {"..", 1},
        {"/etc/passwd", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(lengths(c.name), c.seconds);
    }
}

}  // namespace
