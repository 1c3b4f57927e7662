/*
 * Moves the settings fan in and out with tweens, and loads the hall scene on Play. SettingsAnim()
 * stops taps on the settings button, sets what its next tap will do and starts the moves; the
 * tween of fan button 2 names the handler that gives the taps back. Other menu code folds the fan
 * through instance, so start() must have run first.
 */
#include "menus/MainMenu.h"

#include "frame/TapButton.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void MainMenu::declare(engine::ClassDecl<MainMenu>& d) {
    d.field("SettingBtn", &MainMenu::SettingBtn)
        .field("SettingAllBtn", &MainMenu::SettingAllBtn)
        .field("GrownUpsBtn", &MainMenu::GrownUpsBtn)
        .method("SettingsAnim", &MainMenu::SettingsAnim)
        .method("SettingBtnHandleOn", &MainMenu::SettingBtnHandleOn)
        .method("SettingBtnHandleOff", &MainMenu::SettingBtnHandleOff)
        .method("Play", &MainMenu::Play);
    declareBanner(d);
}

void MainMenu::start() { instance = this; }

// Pass kOpen or kFold: another number starts no tween, so no handler would follow to turn the
// settings button's taps on again.
void MainMenu::SettingsAnim(int no) {
    setTapEnabled(*SettingBtn, false);
    if (no == kFold)
        foldFan();
    else if (no == kOpen)
        openFan();
}

void MainMenu::openFan() {
    SettingBtn->getComponent<TapButton>()->ObjectNumber = kFold;
    moveFanButton(0, kOpenPlaces[0], 0, engine::Ease::EaseOutBack, "");
    moveFanButton(1, kOpenPlaces[1], kFanStagger, engine::Ease::EaseOutBack, "");
    // The handler hangs on this button because it arrives last: it waits 2 * 0.25 s and flies for
    // 1 s, so taps come back 1.5 s after opening, when buttons 0 and 1 are already in place.
    moveFanButton(2, kOpenPlaces[2], 2 * kFanStagger, engine::Ease::EaseOutBack, "SettingBtnHandleOn");
    moveGrownUpsBtn(kGrownUpsPlace, 2 * kFanStagger, engine::Ease::EaseOutBack);
    turnSettingBtn(kOpenTurn, engine::Ease::EaseInBack);
}

// The delays run opposite to openFan(), so the outermost button leaves first and button 0 last.
void MainMenu::foldFan() {
    SettingBtn->getComponent<TapButton>()->ObjectNumber = kOpen;
    moveFanButton(0, kFoldPoint, 2 * kFanStagger, engine::Ease::EaseInBack, "");
    moveFanButton(1, kFoldPoint, kFanStagger, engine::Ease::EaseInBack, "");
    moveFanButton(2, kFoldPoint, 0, engine::Ease::EaseInBack, "SettingBtnHandleOff");
    moveGrownUpsBtn(kFoldPoint, 0, engine::Ease::EaseInBack);
    turnSettingBtn(0, engine::Ease::EaseOutBack);
}

void MainMenu::moveFanButton(int index, engine::Vec2 place, float delay, engine::Ease ease, const char* onComplete) {
    moveTo(*SettingAllBtn[index], place, delay, ease, onComplete);
}

void MainMenu::moveGrownUpsBtn(engine::Vec2 place, float delay, engine::Ease ease) {
    if (GrownUpsBtn) moveTo(*GrownUpsBtn, place, delay, ease, "");
}

// onComplete is the name of a method on this object, so it has to match one given in declare().
void MainMenu::moveTo(engine::Object& button, engine::Vec2 place, float delay, engine::Ease ease, const char* onComplete) {
    engine::TweenOptions options =
        engine::TweenOptions{}.toXY(place.x, place.y).over(kFanSeconds).eased(ease).completing(objectRef(), onComplete);
    options.delay = delay;
    // Places are in the parent's space, so the fan keeps its shape wherever its parent stands.
    options.local = true;
    engine().tweens().moveTo(button, options);
}

void MainMenu::turnSettingBtn(float degrees, engine::Ease ease) {
    engine::TweenOptions options =
        engine::TweenOptions{}.toZ(degrees).over(kFanSeconds).eased(ease).completing(objectRef());
    options.local = true;
    engine().tweens().rotateTo(*SettingBtn, options);
}

void MainMenu::SettingBtnHandleOn() {
    setTapEnabled(*SettingBtn, true);
    setFanTapsEnabled(true);
}

// The folded buttons share one point, so their taps go off while the settings button's come back.
void MainMenu::SettingBtnHandleOff() {
    setTapEnabled(*SettingBtn, true);
    setFanTapsEnabled(false);
}

// The settings button is left out, since both handlers turn it on whichever way the fan went.
void MainMenu::setFanTapsEnabled(bool enabled) {
    for (const engine::ObjectRef& button : SettingAllBtn) setTapEnabled(*button, enabled);
    if (GrownUpsBtn) setTapEnabled(*GrownUpsBtn, enabled);
}

void MainMenu::Play() { engine().loadScene(banner::kHallScene); }

TB_REGISTER(MainMenu)

}  // namespace game
