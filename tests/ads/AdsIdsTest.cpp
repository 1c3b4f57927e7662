/*
 * Checks how the ad identifiers get from a scene's AdsIds component into the static strings the
 * game reads, and how the store page address is built. The scene tests load a first scene, step
 * into a second one, and then look at both the strings and the surviving Ids object. An empty log
 * is part of the expected result, so a warning during loading or waking fails them as well.
 */
#include "ads/AdsIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/MenuScenes.h"
#include "platform/services/RecordingAppServices.h"
#include "support/LogCapture.h"

namespace {

class AdsIdsTest : public ::testing::Test {
protected:
    // The strings are static and outlive each test's engine, so they are emptied here; otherwise a
    // test could pass on values left by the one before.
    void TearDown() override {
        for (std::string* value : {&game::AdsIds::unitReward, &game::AdsIds::more_games, &game::AdsIds::rates_us,
                                   &game::AdsIds::privacy_policy})
            value->clear();
    }
};

TEST_F(AdsIdsTest, TheStorePageIsTheSecureDetailsPageOfTheApplication) {
    struct Case {
        const char* host;
        const char* applicationId;
        const char* address;
    };
    // The second case shows that a port stays part of the host and that an underscore in the
    // application id goes into the address unchanged.
    const Case cases[] = {
        {"store.example", "com.tinybistro.game", "https://store.example/store/apps/details?id=com.tinybistro.game"},
        {"shop.example:8443", "org.example.kids_cafe",
         "https://shop.example:8443/store/apps/details?id=org.example.kids_cafe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(game::AdsIds::storePageAddress(c.host, c.applicationId), c.address);
    }
}

// The strings are compared straight after loadSceneNow, before any frame is stepped, which is what
// proves that waking alone fills them.
TEST_F(AdsIdsTest, WakingFillsTheLinksBeforeAnyStartAndTheObjectOutlivesLoads) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    eng.setApp(std::make_unique<engine::RecordingAppServices>("org.example.bistro"));
    menus_test::TextScenes scenes;
    scenes.add("Splash", R"({"objects": [{"name": "Ids", "components": [{"type": "AdsIds",
        "unitRewarded": "unit-7", "placementGameId": "1234", "moreGames": "https://bistro.example/games",
        "privacypolicy": "https://bistro.example/privacy", "storeHost": "store.example"}]}]})");
    scenes.add("MainMenu", R"({"objects": [{"name": "Menu"}]})");
    eng.setSceneSource(&scenes);
    ASSERT_TRUE(eng.loadSceneNow("Splash"));

    EXPECT_EQ(game::AdsIds::unitReward, "unit-7");
    EXPECT_EQ(game::AdsIds::more_games, "https://bistro.example/games");
    EXPECT_EQ(game::AdsIds::privacy_policy, "https://bistro.example/privacy");
    // The scene gives just the store host; the application id in this address comes from the app
    // services made above.
    EXPECT_EQ(game::AdsIds::rates_us, "https://store.example/store/apps/details?id=org.example.bistro");

    // MainMenu has no Ids object of its own, so finding one after the change means that the object
    // from Splash was carried over.
    eng.loadScene("MainMenu");
    engine::testkit::stepFrames(eng, 2);
    ASSERT_EQ(eng.sceneName(), "MainMenu");
    EXPECT_TRUE(eng.scene().find("Ids"));
    EXPECT_TRUE(eng.scene().find("Menu"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

// Every scene a run can start in carries the identifiers; the first copy
// that wakes is kept, and a later one goes without touching the values.
TEST_F(AdsIdsTest, OnlyTheFirstCopyIsKeptAndALaterOneLeavesTheValues) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    eng.setApp(std::make_unique<engine::RecordingAppServices>("org.example.bistro"));
    menus_test::TextScenes scenes;
    // The two scenes differ in the unit alone, so the unit tells which copy's values are in force.
    const auto sceneWithIds = [](const std::string& unit) {
        return R"({"objects": [{"name": "Ids", "components": [{"type": "AdsIds", "unitRewarded": ")" + unit +
               R"(", "placementGameId": "1234", "moreGames": "https://bistro.example/games",
               "privacypolicy": "https://bistro.example/privacy", "storeHost": "store.example"}]}]})";
    };
    scenes.add("Splash", sceneWithIds("unit-7"));
    scenes.add("Selection", sceneWithIds("unit-8"));
    eng.setSceneSource(&scenes);
    ASSERT_TRUE(eng.loadSceneNow("Splash"));
    eng.loadScene("Selection");
    engine::testkit::stepFrames(eng, 2);
    ASSERT_EQ(eng.sceneName(), "Selection");

    EXPECT_EQ(game::AdsIds::unitReward, "unit-7");
    // Counting by name over the whole scene catches a second copy that a plain find would hide,
    // since the surviving object and the new scene's object are both called Ids.
    int copies = 0;
    eng.scene().forEachObject([&](engine::Object& o) { copies += o.name() == "Ids" ? 1 : 0; });
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

}  // namespace
