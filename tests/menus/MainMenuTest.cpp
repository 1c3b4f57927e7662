/*
 * Plays the settings fan and the music switch with simulated taps and follows them on the game
 * clock. A tap on Settings starts the fan and disables the button, tapAndTime() gives the moment
 * to count from, and the tests then step to times just before and after each landing. A button's
 * ObjectNumber tells what its next tap will ask for, so it changes as soon as the tap is taken.
 * The music tests also change scenes within one engine, since the volume belongs to the engine and
 * the switch to the scene.
 */
#include "menus/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using menus_test::objectAt;
using menus_test::stepUntil;

constexpr const char* kFan[] = {"Fan/more", "Fan/rate", "Fan/sound-on"};
// Same order as kFan, so "Fan/more" opens to (6.023, 2.06). The places are local to the moved
// "Fan" group.
constexpr Vec2 kOpen[] = {{6.023f, 2.06f}, {5.27f, 2.45f}, {4.84f, 3.18f}};
// Also the place of the three buttons in the scene text, so the fan starts folded.
constexpr Vec2 kFolded{5.92f, 3.13f};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes.add("MainMenu", menus_test::mainMenuText());
        scenes.add("Selection", menus_test::sceneText(R"(,
            {"name": "music", "components": [{"type": "SoundSource", "clip": "theme", "loop": true}]})"));
        eng.setSceneSource(&scenes);
        // Consent given long ago, so no panel stands in front of the fan.
        eng.prefs().setInt(game::prefkeys::Privacy, 1);
        ASSERT_TRUE(eng.loadSceneNow("MainMenu"));
        // One frame for the menu to start up before a test taps anything.
        eng.step(menus_test::kFrame);
    }

    bool tapEnabled(const char* path) { return objectAt(eng, path).findComponent<game::TapButton>()->enabled(); }
    int objectNumber(const char* path) { return objectAt(eng, path).findComponent<game::TapButton>()->ObjectNumber; }
    bool at(const char* path, Vec2 place) {
        const engine::Vec3 p = objectAt(eng, path).localPosition();
        // Only x and y count. Within a thousandth of a unit is landed, so a button still on its
        // way is told apart from one that has arrived.
        return std::abs(p.x - place.x) < 1e-3f && std::abs(p.y - place.y) < 1e-3f;
    }
    float settingsTurn() { return objectAt(eng, "Settings").localEulerAngles().z; }
    // Taps the object and returns the game time of the frame in which the fan began to move.
    double tapAndTime(const char* path) {
        // tap() holds the finger for four frames and steps once more after lifting it, so the time
        // returned belongs to that last frame.
        menus_test::tap(eng, objectAt(eng, path));
        EXPECT_FALSE(tapEnabled("Settings")) << "the tap started the fan";
        return eng.time().gameTime;
    }

    engine::testkit::LogCapture log;
    engine::Engine eng;
    menus_test::TextScenes scenes;
};

TEST_F(MainMenuTest, TheFanOpensOneButtonAfterAnotherAndFoldsInTheOtherOrder) {
    const double opened = tapAndTime("Settings");
    EXPECT_EQ(objectNumber("Settings"), game::MainMenu::kFold);

    // `landed` follows the order of kFan. `tapsOn` is the state of the settings button; the fan's
    // buttons share it while opening and have the opposite while folding.
    struct Moment {
        double after;
        bool landed[3];
        bool tapsOn;
    };
    // The buttons land between 0.95 and 1.05 s, between 1.05 and 1.30 s, and between 1.45 and 1.55
    // s. No button takes taps before the third has landed.
    const Moment opening[] = {
        {0.95, {false, false, false}, false}, {1.05, {true, false, false}, false}, {1.30, {true, true, false}, false},
        {1.45, {true, true, false}, false},   {1.55, {true, true, true}, true},
    };
    for (const Moment& m : opening) {
        SCOPED_TRACE("opening, " + std::to_string(m.after) + " s");
        stepUntil(eng, opened + m.after);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(at(kFan[i], kOpen[i]), m.landed[i]) << kFan[i];
        EXPECT_EQ(tapEnabled("Settings"), m.tapsOn);
        for (const char* button : kFan) EXPECT_EQ(tapEnabled(button), m.tapsOn) << button;
    }
    EXPECT_NEAR(settingsTurn(), 80, 1e-3);
    // The group stands at x = -2, so the button must end at -2 + 6.023 = 4.023 in the world.
    EXPECT_NEAR(objectAt(eng, "Fan/more").position().x, -2 + kOpen[0].x, 1e-3) << "the places are local";

    const double folding = tapAndTime("Settings");
    EXPECT_EQ(objectNumber("Settings"), game::MainMenu::kOpen);
    // Folding runs from the last button to the first. At 1.05 s only "sound-on" is home, yet
    // Settings takes taps again and the fan's buttons no longer do, while the other two are still
    // moving.
    const Moment folded[] = {
        {0.95, {false, false, false}, false},
        {1.05, {false, false, true}, true},
        {1.30, {false, true, true}, true},
        {1.55, {true, true, true}, true},
    };
    for (const Moment& m : folded) {
        SCOPED_TRACE("folding, " + std::to_string(m.after) + " s");
        stepUntil(eng, folding + m.after);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(at(kFan[i], kFolded), m.landed[i]) << kFan[i];
        EXPECT_EQ(tapEnabled("Settings"), m.tapsOn);
        // The fan keeps its taps until the last button is home.
        for (const char* button : kFan) EXPECT_EQ(tapEnabled(button), !m.tapsOn) << button;
    }
    EXPECT_NEAR(settingsTurn(), 0, 1e-3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, TheMusicSwitchSilencesTheWholeRunAndComesBackAsPlaced) {
    auto& audio = eng.audio();
    const auto pictureOf = [&] { return objectAt(eng, "Fan/sound-on").findComponent<engine::Sprite>()->picture.name; };
    const auto openFan = [&] {
        // 1.6 s is just past the last landing at 1.55 s, so the switch can be tapped afterwards.
        stepUntil(eng, tapAndTime("Settings") + 1.6);
        ASSERT_TRUE(tapEnabled("Fan/sound-on"));
    };

    openFan();
    const double switched = tapAndTime("Fan/sound-on");
    EXPECT_EQ(pictureOf(), "menu/sound-off");
    // The number now asks for sound on, which is what the next tap has to do.
    EXPECT_EQ(objectNumber("Fan/sound-on"), game::MainMenuButtons::kSoundOn);
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
    EXPECT_EQ(objectNumber("Settings"), game::MainMenu::kOpen) << "the switch folds the fan";
    stepUntil(eng, switched + 1.6);
    EXPECT_TRUE(at("Fan/sound-on", kFolded));

    openFan();
    tapAndTime("Fan/sound-on");
    EXPECT_EQ(pictureOf(), "menu/sound-on");
    EXPECT_EQ(objectNumber("Fan/sound-on"), game::MainMenuButtons::kSoundOff);
    EXPECT_EQ(audio.listenerVolume(), 1.0f);

    // Off again, then away and back: the silence stays, the switch shows the scene's picture.
    stepUntil(eng, eng.time().gameTime + 1.6);
    openFan();
    tapAndTime("Fan/sound-on");
    ASSERT_EQ(audio.listenerVolume(), 0.0f);
    eng.loadScene("Selection");
    // A few frames for the requested scene to take over before anything is read from it.
    engine::testkit::stepFrames(eng, 3);
    EXPECT_EQ(audio.listenerVolume(), 0.0f) << "the hall's music plays silent too";
    eng.loadScene("MainMenu");
    engine::testkit::stepFrames(eng, 3);
    EXPECT_EQ(pictureOf(), "menu/sound-on");
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
    // The reloaded switch is back at the number from the scene text, so its first tap asks for
    // silence once more and the volume stays 0. Only the second tap brings the sound back.
    openFan();
    tapAndTime("Fan/sound-on");
    EXPECT_EQ(audio.listenerVolume(), 0.0f) << "the first tap switches off what is already off";
    stepUntil(eng, eng.time().gameTime + 1.6);
    openFan();
    tapAndTime("Fan/sound-on");
    EXPECT_EQ(audio.listenerVolume(), 1.0f);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, TheMusicSwitchFoldsAFoldedFanAgain) {
    // Sent straight to the menu, since the switch on a folded fan takes no taps. The fold still
    // runs its time from the folded place to itself, and blocks Settings for about one second.
    objectAt(eng, "Menu").sendMessage("SoundHandle", game::MainMenuButtons::kSoundOff);
    const double folded = eng.time().gameTime;
    EXPECT_FALSE(tapEnabled("Settings"));
    stepUntil(eng, folded + 0.95);
    EXPECT_FALSE(tapEnabled("Settings"));
    stepUntil(eng, folded + 1.05);
    EXPECT_TRUE(tapEnabled("Settings"));
    for (const char* button : kFan) EXPECT_TRUE(at(button, kFolded)) << button;
    EXPECT_EQ(objectNumber("Settings"), game::MainMenu::kOpen);
}

TEST_F(MainMenuTest, PlayLoadsTheHall) {
    objectAt(eng, "Menu").sendMessage("Play");
    // One frame is enough for the requested scene to become the current one.
    eng.step(menus_test::kFrame);
    EXPECT_EQ(eng.sceneName(), "Selection");
}

}  // namespace
