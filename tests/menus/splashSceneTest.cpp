/*
 * Checks that splashScene fills a bar, waits its set time and then loads the next scene, and that
 * it can wipe the stored preferences first. Each case builds a fresh engine, so neither game time
 * nor preferences carry over from one case to the next. The scene is then stepped to moments just
 * before and just after the expected load.
 */
#include "menus/splashScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/PrefKeys.h"
#include "menus/MenuScenes.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using menus_test::stepUntil;

// The settings are pasted in as JSON members after a comma, so they must not be empty or end in a
// comma of their own.
std::string splashText(const std::string& settings) {
    return menus_test::sceneText(R"(,
        {"name": "Splash", "components": [{"type": "splashScene", )" +
                                 settings + R"(}]},
        {"name": "bar", "components": [{"type": "FilledImage", "fillAmount": 0}]})");
}

TEST(splashSceneTest, TheNextSceneLoadsAfterItsWaitWhateverTheBar) {
    struct Case {
        const char* name;
        std::string settings;
        double wait;
        bool barFullAtLoad;
    };
    // The bar runs at its own pace: it is still short of full at 1.9 and 2.9 seconds, yet full by
    // 5.9.
    const Case cases[] = {
        {"loads while the bar still fills", R"("TimeToLoadNext": 2, "NextSceneName": "MainMenu")", 2, false},
        {"the full bar waits on screen", R"("TimeToLoadNext": 6, "NextSceneName": "MainMenu")", 6, true},
        {"an unset name loads build position 1", R"("TimeToLoadNext": 3, "NextSceneName": "")", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::LogCapture log;
        engine::Engine eng;
        menus_test::TextScenes scenes;
        scenes.add("Splash", splashText(c.settings));
        scenes.add("MainMenu", menus_test::sceneText(""));
        scenes.add("Other", menus_test::sceneText(""));
        eng.setSceneSource(&scenes);
        // Positions count from 0, so MainMenu is position 1; Other is there to show up if the
        // count were off by one.
        eng.setBuildList({"Splash", "MainMenu", "Other"});
        ASSERT_TRUE(eng.loadSceneNow("Splash"));
        auto* bar = eng.scene().find("bar")->findComponent<engine::FilledImage>();

        stepUntil(eng, 1.0);
        EXPECT_GT(bar->fillAmount, 0.0f);
        EXPECT_LT(bar->fillAmount, 1.0f);
        // For a wait of 2 this looks at 1.9 seconds, and the step below at 2.05, which pins the
        // load to a narrow window.
        stepUntil(eng, c.wait - 0.1);
        EXPECT_EQ(eng.sceneName(), "Splash");
        EXPECT_EQ(bar->fillAmount == 1.0f, c.barFullAtLoad) << bar->fillAmount;
        stepUntil(eng, c.wait + 0.05);
        EXPECT_EQ(eng.sceneName(), "MainMenu");
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
    }
}

TEST(splashSceneTest, PrefsDeleteAllWipesEveryKeyBeforeTheNextScene) {
    for (const bool wipe : {true, false}) {
        SCOPED_TRACE(wipe ? "wipe" : "keep");
        engine::testkit::LogCapture log;
        engine::Engine eng;
        eng.prefs().setInt(game::prefkeys::TotalScore, 120);
        eng.prefs().setInt(game::prefkeys::Privacy, 1);
        menus_test::TextScenes scenes;
        scenes.add("Splash", splashText(std::string(R"("TimeToLoadNext": 1, "NextSceneName": "MainMenu", )") +
                                        R"("PrefsDeleteAll": )" + (wipe ? "true" : "false")));
        scenes.add("MainMenu", menus_test::sceneText(""));
        eng.setSceneSource(&scenes);
        ASSERT_TRUE(eng.loadSceneNow("Splash"));
        eng.step(menus_test::kFrame);

        // One frame has passed out of a one-second wait, so the wipe can't be a side effect of the
        // scene change.
        EXPECT_EQ(eng.prefs().hasKey(game::prefkeys::TotalScore), !wipe);
        EXPECT_EQ(eng.prefs().hasKey(game::prefkeys::Privacy), !wipe);
        EXPECT_EQ(log.lines(), wipe ? std::vector<std::string>{"All preferences deleted"} : std::vector<std::string>{});
        stepUntil(eng, 1.05);
        EXPECT_EQ(eng.sceneName(), "MainMenu");
    }
}

}  // namespace
