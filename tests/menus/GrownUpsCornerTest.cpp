// The grown-ups' corner of the shipped main menu, reached through the fan's
// grown-ups sign and the gate by taps, as a grown-up would.
#include "menus/GrownUpsCorner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/GrownUpsSettings.h"
#include "frame/PlayBreak.h"
#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "menus/MainMenuButtons.h"
#include "platform/audio/Audio.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/services/PrefStore.h"
#include "support/GameBinary.h"
#include "support/LogCapture.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

namespace {

using engine::SoundKind;
using engine::testkit::ShippedGame;

// Ends in a slash because row names are glued straight onto it, as in "Grown-ups Corner/Rows/"
// followed by "Break/20".
constexpr const char* kRows = "Grown-ups Corner/Rows/";

// One run of the shipped game on its main menu, with its preferences in the given file. Two of
// these built one after the other over the same file stand for two starts of the game, so a test
// that needs both ends the first in its own block before it builds the second.
class CornerRun : public ShippedGame {
public:
    explicit CornerRun(const std::filesystem::path& prefs) : ShippedGame(prefs, "MainMenu") {
        // Consent is stored after the base class has been built with the scene's name, so a
        // consent panel may be showing already and is then tapped away. The tap hangs on the panel
        // being there, since a later run over the same file finds the key stored.
        eng.prefs().setInt(game::prefkeys::Privacy, 1);
        if (active("Privacy Panel")) tap("Privacy Panel/Accept");
    }
    // The fan, its grown-ups sign, and the gate answered rightly or not.
    void openCorner(bool right = true) {
        // A fan still folding from before takes no tap.
        engine::testkit::stepSeconds(eng, 1.1);
        tap("Settings Corner/Settings");
        // The sign's button is disabled while the fan is folded, so the fan gets time to open
        // before the sign is tapped.
        engine::testkit::stepSeconds(eng, 1.6);
        tap("Settings Corner/Grown-ups");
        // A wrong answer leaves the gate showing; a caller passing false has to close it before it
        // does anything else on the menu.
        typeInGate(gateAnswer(right));
    }
    bool cornerShows() { return active("Grown-ups Corner"); }
    // How many steps of a volume are lit.
    int lit(const char* row) {
        // Each comparison adds 0 or 1, so this is a count of lit pictures and not the place of the
        // last one. With Step 1 to Step 3 lit it gives 3.
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            n += eng.scene()
                     .findAny(std::string(kRows) + row + "/Steps/Step " + std::to_string(i))
                     ->getComponent<engine::Sprite>()
                     ->picture.name == "menu/step-on";
        return n;
    }
    std::string chosenBreak() {
        // The names of the lit choices are joined, not just the first one returned: 10 and 20 lit
        // together would read "1020" and none lit would read "", and neither equals a single
        // choice.
        std::string chosen;
        for (const char* name : {"Off", "10", "20", "30"})
            if (eng.scene()
                    .findAny(std::string(kRows) + "Break/" + name)
                    ->getComponent<engine::Sprite>()
                    ->picture.name == "menu/choice-on")
                chosen += name;
        return chosen;
    }
};

class GrownUpsCornerTest : public ::testing::Test {
protected:
    // Built before a test makes its run and gone after it, so messages from the scene's start are
    // caught too.
    engine::testkit::LogCapture log;
    // The fixture is made anew for each test, so no test starts from the preferences another one
    // left.
    engine::testkit::TempDir dir;
};

TEST_F(GrownUpsCornerTest, OnlyTheRightAnswerAtTheGateOpensTheCornerFromTheFan) {
    CornerRun run(dir / "prefs.txt");
    EXPECT_FALSE(run.eng.scene().find("Settings Corner/Grown-ups")->getComponent<game::TapButton>()->enabled())
        << "the sign works only with the fan open";
    // The first way in fails at the gate, so the test leaves by the gate's own close button and
    // then goes through the fan again from the start. The second try also shows that a refusal
    // does not lock the sign.
    run.openCorner(false);
    EXPECT_TRUE(run.eng.linkGate().showing()) << "a wrong answer may be typed again";
    run.tap("Panel/Asking/Close");
    EXPECT_FALSE(run.eng.linkGate().showing());
    EXPECT_FALSE(run.cornerShows());
    run.openCorner(true);
    EXPECT_FALSE(run.eng.linkGate().showing());
    ASSERT_TRUE(run.cornerShows());
    EXPECT_EQ(run.lit("Music"), 5);
    EXPECT_EQ(run.lit("Sounds"), 5);
    EXPECT_EQ(run.chosenBreak(), "Off")
        << "an older file, without the corner's keys, reads as full volumes and no break";
    // The back key closes the corner and opens no menu panel.
    run.back();
    // On this menu the back key offers the rating when nothing is showing and the game was never
    // rated. The corner has to use the key up, or one press would close it and open the rate panel
    // as well.
    EXPECT_FALSE(run.cornerShows());
    EXPECT_FALSE(run.active("Rate Panel"));
}

TEST_F(GrownUpsCornerTest, VolumesAndTheBreakAreSavedAppliedAtOnceAndKeptForTheNextRun) {
    {
        CornerRun run(dir / "prefs.txt");
        run.openCorner();
        ASSERT_TRUE(run.cornerShows());
        // Both rows start at five lit steps, each worth a fifth of the volume. Two taps leave the
        // music at 3 steps, which is 0.6.
        for (int i = 0; i < 2; ++i) run.tap(std::string(kRows) + "Music/Softer");
        run.tap(std::string(kRows) + "Sounds/Softer");
        // With the tap above this makes eight taps down from five steps. The row must stop at 0
        // and not count on to -3, since the single tap on Louder is then expected to light one
        // step, which is 0.2.
        for (int i = 0; i < 7; ++i) run.tap(std::string(kRows) + "Sounds/Softer");  // no lower than silent
        run.tap(std::string(kRows) + "Sounds/Louder");
        run.tap(std::string(kRows) + "Break/20");
        EXPECT_EQ(run.lit("Music"), 3);
        EXPECT_EQ(run.lit("Sounds"), 1);
        EXPECT_EQ(run.chosenBreak(), "20");
        EXPECT_FLOAT_EQ(run.eng.audio().kindVolume(SoundKind::Music), 0.6f) << "applied at once";
        EXPECT_FLOAT_EQ(run.eng.audio().kindVolume(SoundKind::Effect), 0.2f);
        // The break is stored as its number of minutes and not as the place of the choice in the
        // row. It is read while the run is still going, so it must not wait for the corner to
        // close.
        EXPECT_EQ(run.eng.prefs().getInt(game::prefkeys::PlayBreak, 0), 20);
    }
    {
        CornerRun next(dir / "prefs.txt");
        // Checked before the corner is opened in this run: the saved volumes have to be applied as
        // the game starts, not when the rows are first shown.
        EXPECT_FLOAT_EQ(next.eng.audio().kindVolume(SoundKind::Music), 0.6f) << "the next run starts with them";
        EXPECT_FLOAT_EQ(next.eng.audio().kindVolume(SoundKind::Effect), 0.2f);
        next.openCorner();
        EXPECT_EQ(next.lit("Music"), 3);
        EXPECT_EQ(next.chosenBreak(), "20");
    }
}

TEST_F(GrownUpsCornerTest, TimeInTheCornerIsNotPlayAndTheBreakWaitsForTheGrownUp) {
    CornerRun run(dir / "prefs.txt");
    run.openCorner();
    run.tap(std::string(kRows) + "Break/10");
    // 12 * 60 * 2 steps of half a second are 12 minutes, more than the 10 just chosen. A clock
    // that ran on while the corner was open would have changed the scene by now.
    for (int i = 0; i < 12 * 60 * 2; ++i) run.eng.step(0.5);
    EXPECT_EQ(run.eng.sceneName(), "MainMenu") << "no good night under a grown-up's hands";
    EXPECT_TRUE(run.cornerShows());
    run.tap("Grown-ups Corner/Close");
    // Nine more minutes make 21 since the choice but 9 since the close, so the menu must still be
    // there.
    for (int i = 0; i < 9 * 60 * 2; ++i) run.eng.step(0.5);
    EXPECT_EQ(run.eng.sceneName(), "MainMenu") << "the ten minutes count from the corner's close";
    // Another 70 seconds bring the time since the close to 10 minutes and 10 seconds, just past
    // the break.
    for (int i = 0; i < 70 * 2; ++i) run.eng.step(0.5);
    EXPECT_EQ(run.eng.sceneName(), game::PlayBreak::kGoodNightScene);
}

TEST_F(GrownUpsCornerTest, TheMusicSwitchOfTheFanAndOfTheCornerAreOne) {
    CornerRun run(dir / "prefs.txt");
    run.openCorner();
    const std::string corner = std::string(kRows) + "Music/Switch";
    run.tap(corner);
    // The switch acts on the listener's volume, while the steps of the row set the volume of the
    // music kind. Turning the sound back on therefore gives 1 here, whatever the steps say.
    EXPECT_FLOAT_EQ(run.eng.audio().listenerVolume(), 0);
    EXPECT_EQ(run.eng.scene().findAny(corner)->getComponent<engine::Sprite>()->picture.name, "menu/sound-off");
    // The fan's button keeps the object name sound-on in both states. What its next tap does is
    // held in ObjectNumber, so that number is compared to see that the corner's switch has reached
    // the fan.
    EXPECT_EQ(run.eng.scene().find("Settings Corner/sound-on")->getComponent<game::TapButton>()->ObjectNumber,
              game::MainMenuButtons::kSoundOn)
        << "the fan's switch turns it on next";
    run.tap(corner);
    EXPECT_FLOAT_EQ(run.eng.audio().listenerVolume(), 1);
    EXPECT_EQ(run.eng.scene().findAny(corner)->getComponent<engine::Sprite>()->picture.name, "menu/sound-on");
}

TEST_F(GrownUpsCornerTest, StartingOverAsksAgainAndClearsCoinsRosterAndChoicesOnly) {
    CornerRun run(dir / "prefs.txt");
    engine::PrefStore& prefs = run.eng.prefs();
    // Each value that is to be cleared differs from the default expected at the end, so a key that
    // was passed over shows up. The two literal keys must keep this exact spelling, because a key
    // spelt otherwise is another key.
    const std::vector<engine::PrefValue> played = {
        {game::prefkeys::TotalScore, 470},
        {game::prefkeys::CupType, 4},
        {game::prefkeys::ShakeType, 2},
        {game::prefkeys::MeatType, 7},
        {game::prefkeys::LayerType, 3},
        {game::prefkeys::FirstTime, 1},
        {game::prefkeys::ActiveCharacter, 5},
        {"SetCharacetrId0", 6},
        {"SetCharacetrState7", 1},
        {game::prefkeys::RateUs, 1},
        {game::prefkeys::MusicVolume, 40},
    };
    prefs.setInts(played);
    run.openCorner();
    run.tap(std::string(kRows) + "Start Over/Start");
    EXPECT_TRUE(run.active("Grown-ups Corner/Confirm"));
    EXPECT_FALSE(run.active("Grown-ups Corner/Rows")) << "nothing of the rows answers under the question";
    run.tap("Grown-ups Corner/Confirm/No");
    EXPECT_EQ(prefs.getInt(game::prefkeys::TotalScore, 0), 470) << "no, keep them";
    // Start lies in the rows, which are hidden under the question, so the test can go on here
    // because No has brought them back.
    run.tap(std::string(kRows) + "Start Over/Start");
    // The back key goes one level at a time: it takes the question away and leaves the corner
    // open, with the coins untouched.
    run.back();
    EXPECT_FALSE(run.active("Grown-ups Corner/Confirm")) << "the back key answers no";
    EXPECT_TRUE(run.cornerShows());
    EXPECT_EQ(prefs.getInt(game::prefkeys::TotalScore, 0), 470);
    run.tap(std::string(kRows) + "Start Over/Start");
    run.tap("Grown-ups Corner/Confirm/Yes");
    // Read with -1 as the fallback, which none of the expected values equals, so a key that was
    // merely erased would fail. The four type keys go back to 1 and the others to 0.
    for (const auto& [key, defaultValue] :
         std::vector<std::pair<std::string, int>>{{game::prefkeys::TotalScore, 0},
                                                  {game::prefkeys::CupType, 1},
                                                  {game::prefkeys::ShakeType, 1},
                                                  {game::prefkeys::MeatType, 1},
                                                  {game::prefkeys::LayerType, 1},
                                                  {game::prefkeys::FirstTime, 0},
                                                  {game::prefkeys::ActiveCharacter, 0},
                                                  {"SetCharacetrId0", 0},
                                                  {"SetCharacetrState7", 0}})
        EXPECT_EQ(prefs.getInt(key, -1), defaultValue) << key;
    EXPECT_EQ(prefs.getInt(game::prefkeys::RateUs, 0), 1) << "the grown-ups' own choices stay";
    EXPECT_EQ(prefs.getInt(game::prefkeys::MusicVolume, 0), 40);
    // This one was stored by the constructor of CornerRun and is not in the list above.
    EXPECT_EQ(prefs.getInt(game::prefkeys::Privacy, 0), 1);
    // The row has to say something once the clearing is done; the wording itself is left free.
    EXPECT_NE(
        run.eng.scene().findAny(std::string(kRows) + "Start Over/Note")->getComponent<engine::TextLabel>()->text(), "");
}

TEST_F(GrownUpsCornerTest, WhatTheGameKeepsIsAPageTheBackKeyClosesBeforeTheCorner) {
    CornerRun run(dir / "prefs.txt");
    run.openCorner();
    run.tap(std::string(kRows) + "Keeps/Read");
    EXPECT_TRUE(run.active("Grown-ups Corner/Keeps"));
    // Two phrases of the page are pinned, in English, so the rest can be reworded without touching
    // this test.
    const std::string words =
        run.eng.scene().findAny("Grown-ups Corner/Keeps/Words")->getComponent<engine::TextLabel>()->text();
    EXPECT_NE(words.find("on this device"), std::string::npos);
    EXPECT_NE(words.find("sends nothing"), std::string::npos);
    run.back();
    EXPECT_FALSE(run.active("Grown-ups Corner/Keeps"));
    EXPECT_TRUE(run.cornerShows());
    // The page is opened again to try its other way out: OK has to bring back the rows, and Close
    // then has to work from there.
    run.tap(std::string(kRows) + "Keeps/Read");
    run.tap("Grown-ups Corner/Keeps/OK");
    EXPECT_TRUE(run.active("Grown-ups Corner/Rows"));
    run.tap("Grown-ups Corner/Close");
    EXPECT_FALSE(run.cornerShows());
    // The log covers the whole run, so a complaint from the menu's start, the gate or the page
    // would also fail here.
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The committed replay that the browser test also plays: the game binary
// through the gate into the corner, and what it kept for the next run.
TEST(GrownUpsCornerReplayTest, TheGameBinaryReplaysThroughTheGateIntoTheCornerAndKeepsItsSettings) {
    engine::testkit::TempDir dir;
    // Both processes get this file, and it is what carries the settings from the first to the
    // second.
    const std::string prefs = (dir / "prefs.txt").string();
    const std::string data = std::string(TB_TEST_DATA_DIR) + "/web/";
    const engine::testkit::BinaryOutcome first =
        engine::testkit::runGameBinary({"--headless", "--scene", "MainMenu", "--replay", data + "corner.txt", "--prefs",
                                        prefs, "--until", "10", "--log"});
    ASSERT_EQ(first.code, 0) << first.err;
    // The line names the step whether it is lit or not, so this shows that the rows came up and
    // says nothing of the volume.
    EXPECT_NE(first.out.find("Grown-ups Corner/Rows/Music/Steps/Step 4 active=1"), std::string::npos)
        << "the corner showed";
    const engine::testkit::BinaryOutcome next =
        engine::testkit::runGameBinary({"--headless", "--scene", "MainMenu", "--replay", data + "corner-again.txt",
                                        "--prefs", prefs, "--until", "8", "--log"});
    ASSERT_EQ(next.code, 0) << next.err;
    // The music two steps softer, the 20 minutes chosen.
    const std::pair<const char*, const char*> shown[] = {
        {"Grown-ups Corner/Rows/Music/Steps/Step 3 active=1", "pic=menu/step-on"},
        {"Grown-ups Corner/Rows/Music/Steps/Step 4 active=1", "pic=menu/step-off"},
        {"Grown-ups Corner/Rows/Break/20 active=1", "pic=menu/choice-on"},
    };
    for (const auto& [object, picture] : shown) {
        // The search is kept to the rest of the line that names the object, so the picture of
        // another object further down cannot match. If that line is the last and has no line end,
        // the length becomes huge and substr stops at the end of the text.
        const std::size_t at = next.out.find(object);
        ASSERT_NE(at, std::string::npos) << object;
        EXPECT_NE(next.out.substr(at, next.out.find('\n', at) - at).find(picture), std::string::npos) << object;
    }
}

}  // namespace
