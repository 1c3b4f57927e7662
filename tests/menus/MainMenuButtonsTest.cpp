/*
 * Runs the menu's buttons in a small written scene and checks which panel shows, which links open
 * and what is stored. MenuRun joins a preference file, a recording app service and the grown-ups
 * gate to an engine, then calls the menu's methods by name or presses the back key, a frame at a
 * time. A link reaches the app service after the gate has been answered, so the tests answer it or
 * leave it in some other way. The link addresses are static and shared by all runs, so the fixture
 * sets them before each test and clears them after it.
 */
#include "menus/MainMenuButtons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsIds.h"
#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "menus/MainMenuScene.h"
#include "platform/services/FilePrefStore.h"
#include "platform/services/RecordingAppServices.h"
#include "support/GateKit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using menus_test::objectAt;

// One run of the game on the menu, with its preferences in a file that outlives the run.
class MenuRun {
public:
    explicit MenuRun(const std::filesystem::path& prefsFile) {
        eng.setPrefs(std::make_unique<engine::FilePrefStore>(prefsFile));
        auto app = std::make_unique<engine::RecordingAppServices>();
        // Taken before the pointer is moved into the engine, which owns the service from then on;
        // links is good for as long as the engine lives.
        links = app.get();
        eng.setApp(std::move(app));
        scenes.add("MainMenu", menus_test::mainMenuText());
        engine::testkit::addShippedGate(scenes);
        eng.setSceneSource(&scenes);
        // The preferences, the app service and the gate's scene are in place before the menu
        // loads, because its first frame already decides from the stored keys whether to ask for
        // consent.
        EXPECT_TRUE(eng.loadSceneNow("MainMenu"));
        eng.step(menus_test::kFrame);
    }

    // Which panels show, in the order consent, rate-us, exit, and the panel flag.
    std::string panels() {
        // The result reads like "010 open": the rate panel shows and the flag is set. The flag is
        // given apart from the panels because the two can differ, as in "100 closed" while the
        // consent waits.
        std::string out;
        for (const char* name : {"Consent", "RatePanel", "Exit"}) out += objectAt(eng, name).activeSelf() ? '1' : '0';
        return out + (buttons().ispanel ? " open" : " closed");
    }
    void back() {
        eng.input().backKey();
        eng.step(menus_test::kFrame);
    }
    void call(const char* method) {
        // The message goes straight to the menu object and passes by the tap buttons, so a method
        // can be called while its button is disabled or folded away.
        objectAt(eng, "Menu").sendMessage(method);
        eng.step(menus_test::kFrame);
    }
    // A link the menu opens, past the grown-ups gate.
    void follow(const char* link) {
        call(link);
        engine::testkit::answerGate(eng, true);
    }
    game::MainMenuButtons& buttons() { return *objectAt(eng, "Menu").findComponent<game::MainMenuButtons>(); }

    engine::Engine eng;
    menus_test::TextScenes scenes;
    engine::RecordingAppServices* links = nullptr;
};

class MainMenuButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::AdsIds::rates_us = "https://store.example/store/apps/details?id=com.tinybistro.game";
        game::AdsIds::privacy_policy = "https://bistro.example/privacy";
        game::AdsIds::more_games = "https://bistro.example/games";
    }
    void TearDown() override {
        game::AdsIds::rates_us.clear();
        game::AdsIds::privacy_policy.clear();
        game::AdsIds::more_games.clear();
    }

    engine::testkit::LogCapture log;
    engine::testkit::TempDir dir;
};

TEST_F(MainMenuButtonsTest, ConsentThenBackKeyOffersRatingUntilTheLinkWasFollowedInEveryLaterRun) {
    const auto prefs = dir / "prefs.txt";
    {
        MenuRun first(prefs);
        EXPECT_EQ(first.panels(), "100 open") << "first start ever: consent asked";
        first.back();
        EXPECT_EQ(first.panels(), "100 closed") << "the consent panel stays until accepted";
        first.follow("PrivacyPolicyLink");
        first.call("CloseGDPRPanel");
        EXPECT_EQ(first.panels(), "000 closed");
        first.back();
        EXPECT_EQ(first.panels(), "010 open");
        first.back();
        EXPECT_EQ(first.panels(), "000 closed");
        // Opens the rate panel once more. Following its link leaves it open, so the next back key
        // just closes it and the one after that offers the exit.
        first.back();
        first.follow("RateUsLink");
        first.back();
        EXPECT_EQ(first.panels(), "000 closed");
        first.back();
        EXPECT_EQ(first.panels(), "001 open") << "rated: the back key offers the exit";
        first.call("ExitApplication");
        EXPECT_TRUE(first.eng.app().quitRequested());
        // Each address is there once and in the order followed, so neither the panels nor the back
        // keys opened a link of their own.
        EXPECT_EQ(first.links->openedUrls(),
                  (std::vector<std::string>{game::AdsIds::privacy_policy, game::AdsIds::rates_us}));
    }
    {
        // A new engine over the same file: both the consent and the rating have to come from what
        // the first run stored.
        MenuRun second(prefs);
        EXPECT_EQ(second.panels(), "000 closed") << "consent is never asked again";
        second.back();
        EXPECT_EQ(second.panels(), "001 open");
        second.back();
        EXPECT_EQ(second.panels(), "000 closed");
        second.follow("MoreGames");
        EXPECT_EQ(second.links->openedUrls(), std::vector<std::string>{game::AdsIds::more_games});
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(MainMenuButtonsTest, TheRateUsButtonFoldsTheFanAndTheBackKeyClosesItsPanel) {
    for (const bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated before" : "never rated");
        // The fixture's directory lasts for the whole test, so each round takes its own, or the
        // rating of one would reach the other.
        engine::testkit::TempDir fresh;
        MenuRun run(fresh / "prefs.txt");
        if (rated) run.follow("RateUsLink");
        run.call("CloseGDPRPanel");
        // Closing the consent hides its panel but leaves the panel flag set from the start. This
        // press uses the flag up; without it the next back key would do that instead of opening a
        // panel.
        run.back();
        ASSERT_EQ(run.panels(), "000 closed");
        run.call("RateUsPanelOpen");
        EXPECT_EQ(run.panels(), "010 closed") << "the panel flag is left as it was";
        EXPECT_FALSE(objectAt(run.eng, "Settings").findComponent<game::TapButton>()->enabled()) << "the fan folds";
        // One panel at a time: the showing panel closes, no other opens over it.
        run.back();
        EXPECT_EQ(run.panels(), "000 closed");
        run.back();
        EXPECT_EQ(run.panels(), rated ? "001 open" : "010 open");
    }
}

TEST_F(MainMenuButtonsTest, TheRatingIsStoredOnlyWhenItsLinkReallyOpens) {
    enum class Leave { Closed, WrongAnswers, BackKey, Refused, Passed };
    struct Case {
        const char* name;
        Leave leave;
        // Both the stored value and the number of links opened: the two must go together, 0 and 0
        // or 1 and 1.
        int rateus;
    };
    const Case cases[] = {
        {"gate closed", Leave::Closed, 0},
        {"three wrong answers and the rest", Leave::WrongAnswers, 0},
        {"back key at the gate", Leave::BackKey, 0},
        {"the link cannot open", Leave::Refused, 0},
        {"the grown-up went to rate", Leave::Passed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::TempDir fresh;
        MenuRun run(fresh / "prefs.txt");
        run.call("CloseGDPRPanel");
        run.back();
        // Without a scheme the address is refused before a gate is shown, which is why this case
        // has nothing to answer or close and the gate is still expected to be gone.
        if (c.leave == Leave::Refused) game::AdsIds::rates_us = "store.example/no-scheme";
        run.call("RateUsLink");
        switch (c.leave) {
            case Leave::Closed:
                run.eng.linkGate().gate()->close();
                break;
            case Leave::WrongAnswers:
                for (int i = 0; i < engine::GrownUpsGate::kTriesBeforeRest; ++i) engine::testkit::answerGate(run.eng, false);
                // 32 * 4 steps of a quarter second are 32 seconds, long enough for the rest after
                // the wrong answers to end and the gate to go.
                for (int i = 0; i < 32 * 4; ++i) run.eng.step(0.25);
                break;
            case Leave::BackKey:
                run.back();
                break;
            case Leave::Refused:
                break;
            case Leave::Passed:
                engine::testkit::answerGate(run.eng, true);
                break;
        }
        run.eng.step(menus_test::kFrame);
        EXPECT_FALSE(run.eng.linkGate().showing());
        EXPECT_EQ(run.eng.prefs().getInt(game::prefkeys::RateUs, 0), c.rateus);
        EXPECT_EQ(run.links->openedUrls().size(), static_cast<std::size_t>(c.rateus));
        run.back();
        EXPECT_EQ(run.panels(), c.rateus ? "001 open" : "010 open") << "the back key still offers the rating";
        // The address is static, so the refused one has to be replaced before the next case.
        game::AdsIds::rates_us = "https://store.example/store/apps/details?id=com.tinybistro.game";
    }
}

TEST_F(MainMenuButtonsTest, NoPanelOpensOverTheConsentPanel) {
    MenuRun run(dir / "prefs.txt");
    // The first press just clears the panel flag. From the second on the flag is clear, and the
    // showing consent alone keeps the back key from offering the rating.
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE("back key " + std::to_string(press));
        run.back();
        EXPECT_EQ(run.panels(), "100 closed") << "the consent waits for its answer, alone";
    }
    run.call("CloseGDPRPanel");
    // One press is enough here, because the presses above have already used the flag up.
    run.back();
    EXPECT_EQ(run.panels(), "010 open");
}

}  // namespace
