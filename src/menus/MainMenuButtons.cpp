#include "menus/MainMenuButtons.h"

#include "ads/AdsIds.h"
#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "menus/GrownUpsCorner.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/gate/GatedAppServices.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/services/AppServices.h"
#include "platform/services/PrefStore.h"

namespace game {

void MainMenuButtons::declare(engine::ClassDecl<MainMenuButtons>& d) {
    d.field("ExistPanel", &MainMenuButtons::ExistPanel)
        .field("RateUs", &MainMenuButtons::RateUs)
        .field("GDPRPanel", &MainMenuButtons::GDPRPanel)
        .field("ispanel", &MainMenuButtons::ispanel)
        .field("soundon", &MainMenuButtons::soundon)
        .field("soundoff", &MainMenuButtons::soundoff)
        .method("ClosePanel", &MainMenuButtons::ClosePanel)
        .method("SoundHandle", &MainMenuButtons::SoundHandle)
        .method("ExitApplication", &MainMenuButtons::ExitApplication)
        .method("RateUsPanelOpen", &MainMenuButtons::RateUsPanelOpen)
        .method("CloseGDPRPanel", &MainMenuButtons::CloseGDPRPanel)
        .method("MoreGames", &MainMenuButtons::MoreGames)
        .method("RateUsLink", &MainMenuButtons::RateUsLink)
        .method("PrivacyPolicyLink", &MainMenuButtons::PrivacyPolicyLink);
}

void MainMenuButtons::start() {
    // A key that was never written reads as 0, so the consent panel comes up at each start until
    // CloseGDPRPanel has stored 1.
    if (engine().prefs().getInt(prefkeys::Privacy, 0) == 0) {
        GDPRPanel->setActive(true);
        ispanel = true;
    }
}

// The flag alone is not enough for the back key: RateUsPanelOpen shows its panel without setting
// ispanel, and ClosePanel clears ispanel while the consent panel stays up.
bool MainMenuButtons::panelShowing() const {
    return GDPRPanel->activeSelf() || RateUs->activeSelf() || ExistPanel->activeSelf();
}

void MainMenuButtons::update() {
    if (!engine().input().backKeyDown()) return;
    // The grown-ups' corner takes the key while it shows.
    if (GrownUpsCorner* corner = object().findComponent<GrownUpsCorner>(); corner && corner->showing()) {
        corner->back();
        return;
    }
    // One panel at a time: with any panel up (the consent included, or one the fan opened) the back key
    // closes the rate-us and exit panels and opens none.
    if (ispanel || panelShowing()) {
        ClosePanel();
        return;
    }
    ispanel = true;
    if (engine().prefs().getInt(prefkeys::RateUs, 0) != 0)
        ExistPanel->setActive(true);
    else
        RateUs->setActive(true);
}

// Leaves GDPRPanel alone on purpose of the consent rule: only CloseGDPRPanel takes that one down.
void MainMenuButtons::ClosePanel() {
    RateUs->setActive(false);
    ExistPanel->setActive(false);
    ispanel = false;
}

void MainMenuButtons::SoundHandle(int no) {
    // Folds even a folded fan: the buttons fly to where they are and the settings button pauses.
    MainMenu::instance->SettingsAnim(MainMenu::kFold);
    // The number says what to do now, and the button is then given the opposite one. With 2 the
    // picture becomes soundon, the volume 1 and ObjectNumber 1; the next tap passes 1, which gives
    // soundoff, volume 0 and ObjectNumber 2.
    if (no == kSoundOn)
        showSoundSwitch(soundon, kSoundOff, 1);
    else if (no == kSoundOff)
        showSoundSwitch(soundoff, kSoundOn, 0);
}

// Picture, next action and volume change together here, so the button cannot show one state while
// the sound is in the other.
void MainMenuButtons::showSoundSwitch(const engine::Picture& picture, int nextAction, float volume) {
    engine::Scene& scene = engine().scene();
    engine::componentOfNamed<engine::Sprite>(scene, "sound-on")->setSprite(picture);
    engine::componentOfNamed<TapButton>(scene, "sound-on")->ObjectNumber = nextAction;
    // The listener volume outlives the menu: every sound of the run follows it, the music too.
    engine().audio().setListenerVolume(volume);
}

void MainMenuButtons::ExitApplication() { engine().app().quit(); }

void MainMenuButtons::RateUsPanelOpen() {
    // MainMenu sets instance in its start, so a menu must have started in this scene before this
    // runs.
    MainMenu::instance->SettingsAnim(MainMenu::kFold);
    RateUs->setActive(true);
}

void MainMenuButtons::CloseGDPRPanel() {
    engine().prefs().setInt(prefkeys::Privacy, 1);
    GDPRPanel->setActive(false);
}

void MainMenuButtons::MoreGames() { engine().app().openUrl(AdsIds::more_games); }

void MainMenuButtons::RateUsLink() {
    // Stored once the grown-up has really gone to rate: a child who fails or
    // closes the gate keeps the rate panel.
    engine::Engine& game = engine();
    game.gatedApp().openUrl(AdsIds::rates_us, [&game] { game.prefs().setInt(prefkeys::RateUs, 1); });
}

void MainMenuButtons::PrivacyPolicyLink() { engine().app().openUrl(AdsIds::privacy_policy); }

TB_REGISTER(MainMenuButtons)

}  // namespace game
