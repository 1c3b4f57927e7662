/*
 * Runs the settings panel behind the gate: a tap handler changes a saved setting or the sound
 * switch, and refresh() then repaints the lights from the stored values, so the panel keeps no
 * copy that could drift. Confirm and Keeps are pages that take the place of Rows, switched through
 * showPage(). The play-break clock is held from show() until CloseCorner() or onDestroy() lets it
 * go.
 */
#include "menus/GrownUpsCorner.h"

#include <iterator>

#include "frame/GrownUpsSettings.h"
#include "frame/PlayBreak.h"
#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuButtons.h"
#include "platform/Engine.h"
#include "platform/gate/LinkGate.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "platform/text/Translate.h"

namespace game {

void GrownUpsCorner::declare(engine::ClassDecl<GrownUpsCorner>& d) {
    d.field("Corner", &GrownUpsCorner::Corner)
        .field("Rows", &GrownUpsCorner::Rows)
        .field("Confirm", &GrownUpsCorner::Confirm)
        .field("Keeps", &GrownUpsCorner::Keeps)
        .field("MusicSteps", &GrownUpsCorner::MusicSteps)
        .field("SoundSteps", &GrownUpsCorner::SoundSteps)
        .field("BreakChoices", &GrownUpsCorner::BreakChoices)
        .field("MusicSwitch", &GrownUpsCorner::MusicSwitch)
        .field("StartOverNote", &GrownUpsCorner::StartOverNote)
        .field("stepOn", &GrownUpsCorner::stepOn)
        .field("stepOff", &GrownUpsCorner::stepOff)
        .field("choiceOn", &GrownUpsCorner::choiceOn)
        .field("choiceOff", &GrownUpsCorner::choiceOff)
        .field("soundon", &GrownUpsCorner::soundon)
        .field("soundoff", &GrownUpsCorner::soundoff)
        .field("choiceWordOn", &GrownUpsCorner::choiceWordOn)
        .field("choiceWordOff", &GrownUpsCorner::choiceWordOff)
        .method("OpenCorner", &GrownUpsCorner::OpenCorner)
        .method("CloseCorner", &GrownUpsCorner::CloseCorner)
        .method("MusicOnOff", &GrownUpsCorner::MusicOnOff)
        .method("MusicLouder", &GrownUpsCorner::MusicLouder)
        .method("MusicSofter", &GrownUpsCorner::MusicSofter)
        .method("SoundsLouder", &GrownUpsCorner::SoundsLouder)
        .method("SoundsSofter", &GrownUpsCorner::SoundsSofter)
        .method("PlayBreakChoice", &GrownUpsCorner::PlayBreakChoice)
        .method("StartOverAsk", &GrownUpsCorner::StartOverAsk)
        .method("StartOverYes", &GrownUpsCorner::StartOverYes)
        .method("StartOverNo", &GrownUpsCorner::StartOverNo)
        .method("KeepsShow", &GrownUpsCorner::KeepsShow)
        .method("KeepsHide", &GrownUpsCorner::KeepsHide);
}

TB_REGISTER(GrownUpsCorner)

void GrownUpsCorner::OpenCorner() {
    // Goes through MainMenu::instance, so the menu must have started before this can be tapped.
    MainMenu::instance->SettingsAnim(MainMenu::kFold);
    // The gate holds the menu while it shows; the corner may be gone with
    // its scene by the time a grown-up has answered.
    const engine::Ref<GrownUpsCorner> self(this);
    engine().linkGate().ask([self] {
        if (GrownUpsCorner* corner = self.get()) corner->show();
    });
}

// Opens on the rows whatever was left showing last time: both pages go off, which also turns Rows
// on, and the note of an earlier fresh start is cleared before the lights are painted.
void GrownUpsCorner::show() {
    Corner->setActive(true);
    holdBreak(true);
    showPage(Confirm, false);
    showPage(Keeps, false);
    StartOverNote->setText("");
    refresh();
}

void GrownUpsCorner::CloseCorner() {
    Corner->setActive(false);
    holdBreak(false);
}

// The scene can go while the corner is open, and then CloseCorner() hasn't run; without this the
// clock could stay held after the menu is gone.
void GrownUpsCorner::onDestroy() { holdBreak(false); }

void GrownUpsCorner::holdBreak(bool held) {
    // Time in the corner is a grown-up's, not play.
    if (PlayBreak* clock = PlayBreak::instance.get()) clock->setHeld(held);
}

// Confirm and Keeps are asked first because the corner itself stays active beneath them; testing
// it first would shut the whole panel from inside a page.
void GrownUpsCorner::back() {
    if (Confirm->activeSelf())
        StartOverNo();
    else if (Keeps->activeSelf())
        KeepsHide();
    else
        CloseCorner();
}

// Rows follows the latest call alone, so one page at a time is the rule: with two open, closing
// one would bring the rows back under the other.
void GrownUpsCorner::showPage(engine::ObjectRef& page, bool on) {
    page->setActive(on);
    // Nothing of the rows answers under a page.
    Rows->setActive(!on);
}

void GrownUpsCorner::refresh() {
    engine::PrefStore& prefs = engine().prefs();
    // Step i stands for (i + 1) * kVolumeStep percent. With a step of 20, say, a volume of 60
    // lights i = 0, 1 and 2 (20, 40, 60) and leaves i = 3 (80) dark. A volume between two steps
    // lights up to the lower one, and 0 lights none.
    const auto light = [this](engine::Array<engine::ObjectRef>& steps, int percent) {
        for (long i = 0; i < steps.size(); ++i)
            steps[i]->getComponent<engine::Sprite>()->setSprite((i + 1) * grownups::kVolumeStep <= percent ? stepOn
                                                                                                           : stepOff);
    };
    light(MusicSteps, grownups::savedVolume(prefs, engine::SoundKind::Music));
    light(SoundSteps, grownups::savedVolume(prefs, engine::SoundKind::Effect));
    const int minutes = grownups::breakMinutes(prefs);
    // Buttons and minutes are matched by position, so the scene's order must be that of
    // kBreakChoices. The double bound lets either list be the shorter one; a saved number of
    // minutes that isn't in the table lights no button.
    for (long i = 0; i < BreakChoices.size() && i < static_cast<long>(std::size(grownups::kBreakChoices)); ++i) {
        const bool chosen = grownups::kBreakChoices[static_cast<std::size_t>(i)] == minutes;
        BreakChoices[i]->getComponent<engine::Sprite>()->setSprite(chosen ? choiceOn : choiceOff);
        BreakChoices[i]->findChild("Word")->getComponent<engine::TextLabel>()->color =
            chosen ? choiceWordOn : choiceWordOff;
    }
    // Reads the listener volume, not the saved music volume, so the switch can show off while the
    // music steps stay lit.
    MusicSwitch->getComponent<engine::Sprite>()->setSprite(engine().audio().listenerVolume() > 0 ? soundon : soundoff);
}

void GrownUpsCorner::MusicOnOff() {
    // The menu's own music switch does it, so both show the same.
    const bool on = engine().audio().listenerVolume() > 0;
    // SoundHandle() changes the listener volume that refresh() reads, so it has to come first. It
    // needs a MainMenuButtons on this same object.
    object().getComponent<MainMenuButtons>()->SoundHandle(on ? MainMenuButtons::kSoundOff : MainMenuButtons::kSoundOn);
    refresh();
}

// Steps from the saved volume, so a tap made while the sound is switched off still counts. The sum
// isn't limited here: softer at 0 passes -kVolumeStep to setVolume().
void GrownUpsCorner::stepVolume(engine::SoundKind kind, int by) {
    grownups::setVolume(engine(), kind, grownups::savedVolume(engine().prefs(), kind) + by);
    refresh();
}

void GrownUpsCorner::MusicLouder() { stepVolume(engine::SoundKind::Music, grownups::kVolumeStep); }
void GrownUpsCorner::MusicSofter() { stepVolume(engine::SoundKind::Music, -grownups::kVolumeStep); }
void GrownUpsCorner::SoundsLouder() { stepVolume(engine::SoundKind::Effect, grownups::kVolumeStep); }
void GrownUpsCorner::SoundsSofter() { stepVolume(engine::SoundKind::Effect, -grownups::kVolumeStep); }

void GrownUpsCorner::PlayBreakChoice(int choice) {
    // Choices count from 1 and the table from 0, so choice 3 reads kBreakChoices[2]. A number
    // outside the table is dropped before it can become an index, and the saved break stays as it
    // was.
    if (choice < 1 || choice > static_cast<int>(std::size(grownups::kBreakChoices))) return;
    engine().prefs().setInt(prefkeys::PlayBreak, grownups::kBreakChoices[choice - 1]);
    // A break set anew counts from now.
    if (PlayBreak* clock = PlayBreak::instance.get()) clock->restart();
    refresh();
}

void GrownUpsCorner::StartOverAsk() { showPage(Confirm, true); }

// The one handler here that erases progress; StartOverAsk() merely shows the question. The note
// stays until show() clears it at the next opening.
void GrownUpsCorner::StartOverYes() {
    grownups::startOver(engine().prefs());
    showPage(Confirm, false);
    StartOverNote->setText(engine::tr("Done: a fresh start"));
}

void GrownUpsCorner::StartOverNo() { showPage(Confirm, false); }

void GrownUpsCorner::KeepsShow() { showPage(Keeps, true); }

void GrownUpsCorner::KeepsHide() { showPage(Keeps, false); }

}  // namespace game
