// The shipped Splash and MainMenu files: they load, and every object, field
// and tap wiring the menu behaviours rely on is filled in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsIds.h"
#include "frame/BgSoundController.h"
#include "frame/BuildOrder.h"
#include "frame/TapButton.h"
#include "menus/LoadingEffect.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuButtons.h"
#include "menus/splashScene.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// The content folder comes from the build. Scenes are read from its "scenes" folder and pictures
// are looked up in "art".
const fs::path kContent = TB_CONTENT_DIR;
constexpr double kFrame = 1.0 / 60.0;

// Loads the real scene files into a new engine for each test. The helpers look through whatever
// scene is loaded at the moment, so they have to be called after loadSceneNow() and tell nothing
// about a scene that has since been replaced.
class MenuScenesLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
    }

    engine::Object& object(const std::string& path) {
        engine::Object* found = eng.scene().findAny(path).get();
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : engine::sentinelOf<engine::Object>();
    }

    template <class T>
    T& only() {
        // Searches all objects, so a second copy anywhere in the scene counts. With two the test
        // fails but the first is returned; with none a sentinel is returned, so the reference can
        // be used either way.
        std::vector<T*> all;
        eng.scene().forEachObject([&](engine::Object& o) {
            for (T* c : o.findComponents<T>()) all.push_back(c);
        });
        EXPECT_EQ(all.size(), 1u) << engine::typeInfoOf<T>().name;
        return all.empty() ? engine::sentinelOf<T>() : *all.front();
    }

    // Every tap button reaches a method its target declares, with an argument exactly when it has a number.
    void expectEveryTapWired() {
        eng.scene().forEachObject([&](engine::Object& o) {
            for (game::TapButton* tap : o.findComponents<game::TapButton>()) {
                SCOPED_TRACE(o.name());
                // A failed ASSERT leaves only the lambda: the remaining checks of this object are
                // skipped and the walk goes on with the next one.
                ASSERT_TRUE(tap->targetObject);
                ASSERT_FALSE(tap->TouchUp.empty());
                const engine::MethodInfo* method = nullptr;
                // The target may have several components; the first that declares the method
                // decides which argument is expected.
                for (const auto& c : tap->targetObject->components()) {
                    if (!method) method = c->type().method(tap->TouchUp);
                }
                ASSERT_NE(method, nullptr) << tap->TouchUp;
                // Number 0 stands for "no argument". A button with number 2 needs a method that
                // takes an int, and one with 0 needs a method that takes nothing.
                EXPECT_EQ(method->arg, tap->ObjectNumber != 0 ? engine::ArgKind::Int : engine::ArgKind::None)
                    << tap->TouchUp;
                EXPECT_TRUE(o.findComponent<engine::BoxCollider>()) << "a button needs a collider to be tapped";
            }
        });
    }

    // Every picture the scene shows is drawn in the art folder.
    void expectEveryPictureDrawn() {
        eng.scene().forEachObject([&](engine::Object& o) {
            for (engine::Sprite* s : o.findComponents<engine::Sprite>()) {
                // A sprite named "menu/play" needs art/menu/play.svg. A sprite with an empty name
                // fails as well, because the file looked for would be just ".svg".
                EXPECT_TRUE(fs::is_regular_file(kContent / "art" / (s->picture.name + ".svg"))) << s->picture.name;
            }
        });
    }

    // The wiring of the tap button on the object: method name and number.
    void expectTap(const std::string& path, const char* method, int number = 0) {
        SCOPED_TRACE(path);
        // With the default number 0 this also checks that the button carries no argument, so a
        // stray number in the scene file is caught.
        game::TapButton* tap = object(path).findComponent<game::TapButton>();
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap->TouchUp, method);
        EXPECT_EQ(tap->ObjectNumber, number);
    }

    // Joins the captured lines into one text, so a failed load shows its reasons in the test's own
    // message.
    std::string logText() const {
        std::string all;
        for (const std::string& line : log.lines()) all += line + "\n";
        return all;
    }

    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kContent / "scenes"};
    engine::Engine eng;
};

TEST_F(MenuScenesLoadTest, TheSplashFillsItsBarPlaysTheMusicAndHandsOverToTheMenu) {
    ASSERT_TRUE(eng.loadSceneNow("Splash")) << logText();

    const auto& splash = only<game::splashScene>();
    EXPECT_EQ(splash.NextSceneName, "MainMenu");
    EXPECT_GE(splash.TimeToLoadNext, game::splashScene::kBarFillSeconds) << "the full bar should be seen";
    EXPECT_FALSE(splash.PrefsDeleteAll) << "a shipped splash must not wipe the player's progress";
    // Copied now, because the loop below steps past the change of scene and `splash` must not be
    // read after that.
    const double handOver = splash.TimeToLoadNext;

    auto* bar = object("bar").findComponent<engine::FilledImage>();
    ASSERT_NE(bar, nullptr);
    // No frame has been stepped yet, so this is the fill stored in the scene file and not a moment
    // of the animation.
    EXPECT_EQ(bar->getFillAmount(), 0.0f);

    const auto& dots = only<game::LoadingEffect>();
    ASSERT_EQ(dots.Obj.size(), 3u);
    for (const engine::ObjectRef& dot : dots.Obj) {
        ASSERT_TRUE(dot);
        EXPECT_FALSE(dot->activeSelf()) << dot->name();
    }

    // The sound source has to sit on the same object as the controller, since it is looked up
    // there and nowhere else.
    const auto& music = *only<game::BgSoundController>().object().findComponent<engine::SoundSource>();
    EXPECT_EQ(music.clip.name, "music");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.playOnAwake);

    const auto& ids = only<game::AdsIds>();
    EXPECT_FALSE(ids.unitRewarded.empty());
    EXPECT_FALSE(ids.placementGameId.empty());
    EXPECT_FALSE(ids.storeHost.empty());
    EXPECT_EQ(ids.moreGames.rfind("https://", 0), 0u) << ids.moreGames;
    EXPECT_EQ(ids.privacypolicy.rfind("https://", 0), 0u) << ids.privacypolicy;
    // Copies again: `ids` belongs to the splash, and the links are compared after the menu has
    // taken its place.
    const std::string privacyPage = ids.privacypolicy;
    const std::string moreGamesPage = ids.moreGames;
    expectEveryPictureDrawn();

    // The menu follows on the splash's clock with one music keeper: the menu's own copy gives way.
    while (eng.time().gameTime < handOver + 0.5) eng.step(kFrame);
    EXPECT_EQ(eng.sceneName(), "MainMenu") << logText();
    // Both scenes bring a keeper, so 2 here would mean that the menu's copy stayed beside the one
    // that came over from the splash, and 0 that neither was left.
    int keepers = 0;
    eng.scene().forEachObject(
        [&](engine::Object& o) { keepers += o.findComponent<game::BgSoundController>() ? 1 : 0; });
    EXPECT_EQ(keepers, 1);
    // These are static fields, filled from the splash's own fields of similar name; they are what
    // the menu's links read later.
    EXPECT_EQ(game::AdsIds::privacy_policy, privacyPage) << "the links outlive the splash";
    EXPECT_EQ(game::AdsIds::more_games, moreGamesPage);
}

TEST_F(MenuScenesLoadTest, TheMainMenuHasItsFanPanelsAndWiring) {
    ASSERT_TRUE(eng.loadSceneNow("MainMenu")) << logText();

    engine::Camera* camera = object("Main Camera").findComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(object("Main Camera").tag(), "MainCamera");
    EXPECT_EQ(camera->orthographicSize, 5.0f);

    const auto& menu = only<game::MainMenu>();
    ASSERT_TRUE(menu.SettingBtn);
    // The path is built from the button's own name, so the button may be renamed as long as it
    // stays under "Settings Corner".
    expectTap(std::string("Settings Corner/") + menu.SettingBtn->name(), "SettingsAnim", game::MainMenu::kOpen);
    ASSERT_EQ(menu.SettingAllBtn.size(), 3u);
    bool hasSoundSwitch = false;
    for (const engine::ObjectRef& fan : menu.SettingAllBtn) {
        ASSERT_TRUE(fan);
        SCOPED_TRACE(fan->name());
        // Local places, which is why the common parent is checked below: under different parents
        // the same numbers would be different spots on the screen.
        const engine::Vec3 p = fan->localPosition();
        EXPECT_NEAR(p.x, game::MainMenu::kFoldPoint.x, 1e-4f);
        EXPECT_NEAR(p.y, game::MainMenu::kFoldPoint.y, 1e-4f);
        ASSERT_TRUE(fan->findComponent<game::TapButton>());
        EXPECT_FALSE(fan->findComponent<game::TapButton>()->enabled()) << "a folded fan takes no taps";
        EXPECT_EQ(fan->parentPtr(), menu.SettingBtn->parentPtr()) << "the fan folds onto the settings button";
        // The switch must be one of the three fan buttons; an object of that name elsewhere in the
        // corner would not fold with them.
        hasSoundSwitch = hasSoundSwitch || fan->name() == "sound-on";
    }
    EXPECT_TRUE(hasSoundSwitch);

    const auto& buttons = only<game::MainMenuButtons>();
    // The scene starts with sound on: the switch shows the "on" picture and its first tap asks for
    // silence. Picture and number have to agree, or the first tap would seem to do nothing.
    expectTap("Settings Corner/sound-on", "SoundHandle", game::MainMenuButtons::kSoundOff);
    EXPECT_EQ(object("Settings Corner/sound-on").findComponent<engine::Sprite>()->picture, buttons.soundon);
    EXPECT_FALSE(buttons.soundoff.empty());
    EXPECT_NE(buttons.soundoff, buttons.soundon);

    // A panel and the buttons it must have, each given as the child's name and the method its tap
    // calls.
    struct PanelCase {
        engine::ObjectRef panel;
        std::vector<std::pair<std::string, const char*>> taps;
    };
    const PanelCase panels[] = {
        {buttons.RateUs, {{"Close", "ClosePanel"}, {"Rate", "RateUsLink"}}},
        {buttons.ExistPanel, {{"Close", "ClosePanel"}, {"Stay", "ClosePanel"}, {"Leave", "ExitApplication"}}},
        {buttons.GDPRPanel,
         {{"Close", "CloseGDPRPanel"}, {"Accept", "CloseGDPRPanel"}, {"Policy", "PrivacyPolicyLink"}}},
    };
    for (const PanelCase& c : panels) {
        ASSERT_TRUE(c.panel);
        SCOPED_TRACE(c.panel->name());
        // Panels are stored hidden. For the consent panel this also makes the last check
        // meaningful, as it can only be showing there because the menu opened it.
        EXPECT_FALSE(c.panel->activeSelf());
        for (const auto& [child, method] : c.taps) expectTap(c.panel->name() + "/" + child, method);
    }
    expectTap("MainMenu/Play", "Play");
    expectTap("More Games", "MoreGames");
    // The paths above cover the known buttons; this sweep also covers any other tap button in the
    // scene.
    expectEveryTapWired();
    expectEveryPictureDrawn();

    // A first run shows the consent panel over the menu.
    eng.step(kFrame);
    // Being active itself is not enough: the panel's parents have to be active too, or the player
    // would not see it.
    EXPECT_TRUE(buttons.GDPRPanel->activeInHierarchy());
}

}  // namespace
