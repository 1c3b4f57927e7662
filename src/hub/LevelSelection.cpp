/*
 * Runs the hall: it opens the level of a chosen dish and, when the scene starts with a slot still
 * set in GameManager's ActiveChars, serves that table. Serving is a chain: start locks scrolling
 * and the bubble buttons, MoveScrollToCharacter brings the table and the tray into view, a tap on
 * the tray runs OnClickTray, FoodStartEat plays the meal, and DustActive leaves a dirty table to
 * clean. SelectedItem carries the slot from the second step to the last. The customers' tap
 * animations run beside this chain and don't touch it.
 */
#include "hub/LevelSelection.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/PrefKeys.h"
#include "frame/RandomSound.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ScrollView.h"

namespace game {

namespace {

constexpr int kTeaSlot = 1;
constexpr int kShakeSlot = 2;
constexpr int kMeatSlot = 4;
constexpr int kPastaSlot = 6;
// The extra tables serve the dishes of slots 1 and 2 but keep numbers of their own, so the meal
// comes to the right table.
constexpr int kExtraTeaSlot = 7;
constexpr int kExtraShakeSlot = 8;
// The upper bound is left out of the draw, so CharAnim gets 0 to 4.
constexpr int kCharAnimEndExclusive = 5;
constexpr float kBouncePower = 0.2f;
constexpr float kBounceSeconds = 0.4f;

// Drinks lose only their content; the cup or glass stays on the table.
bool isDrinkSlot(int slot) {
    return slot == kTeaSlot || slot == kShakeSlot || slot == kExtraTeaSlot || slot == kExtraShakeSlot;
}

engine::TweenOptions linearLocalMove(float x, float y, float seconds) {
    engine::TweenOptions move = engine::TweenOptions{}.toXY(x, y).over(seconds).eased(engine::Ease::Linear);
    move.local = true;
    return move;
}

// Keeps the y of the object and puts it at x (z 0), in world space.
void placeUnderSlot(engine::Object& object, float x) { object.setPosition({x, object.position().y, 0}); }

}  // namespace

// FoodStartEat hands DustActive to its tween by name, so that entry has to match the text used
// there.
void LevelSelection::declare(engine::ClassDecl<LevelSelection>& d) {
    d.field("AllCharParent", &LevelSelection::AllCharParent)
        .field("EatingAnim", &LevelSelection::EatingAnim)
        .field("ThinkingBubble", &LevelSelection::ThinkingBubble)
        .field("CupFront", &LevelSelection::CupFront)
        .field("CupBack", &LevelSelection::CupBack)
        .field("GlassShake", &LevelSelection::GlassShake)
        .field("PastaLayer", &LevelSelection::PastaLayer)
        .field("Meat", &LevelSelection::Meat)
        .field("EatingFood", &LevelSelection::EatingFood)
        .field("TableDust", &LevelSelection::TableDust)
        .field("FoodDeliveryPos", &LevelSelection::FoodDeliveryPos)
        .field("Tray", &LevelSelection::Tray)
        .field("FoodPlate", &LevelSelection::FoodPlate)
        .field("DustCleaner", &LevelSelection::DustCleaner)
        .field("WatchAdsPop", &LevelSelection::WatchAdsPop)
        .field("_ContentParent", &LevelSelection::_ContentParent)
        .field("_ScrollPosition", &LevelSelection::_ScrollPosition)
        .method("MoveScrollToCharacter", &LevelSelection::MoveScrollToCharacter)
        .method("AssignSelectedSprite", &LevelSelection::AssignSelectedSprite)
        .method("DisableAllBtn", &LevelSelection::DisableAllBtn)
        .method("EnableAllBtn", &LevelSelection::EnableAllBtn)
        .method("ThinkingBubbleActive", &LevelSelection::ThinkingBubbleActive)
        .method("NextCharBubbleActive", &LevelSelection::NextCharBubbleActive)
        .method("TrayComes", &LevelSelection::TrayComes)
        .method("LoadLevel", &LevelSelection::LoadLevel)
        .method("ExtraLevel1", &LevelSelection::ExtraLevel1)
        .method("ExtraLevel2", &LevelSelection::ExtraLevel2)
        .method("Back", &LevelSelection::Back)
        .method("CharAnimHandling", &LevelSelection::CharAnimHandling)
        .method("CharAnim", &LevelSelection::CharAnim)
        .method("AnimErrorHandling", &LevelSelection::AnimErrorHandling)
        .method("WatchAdsPopOpenForCoin", &LevelSelection::WatchAdsPopOpenForCoin)
        .method("WatchAdsPopClose", &LevelSelection::WatchAdsPopClose)
        .method("OnClickTray", &LevelSelection::OnClickTray)
        .method("FoodStartEat", &LevelSelection::FoodStartEat)
        .method("FoodEatAnimStart", &LevelSelection::FoodEatAnimStart)
        .method("FoodEatAnimStop", &LevelSelection::FoodEatAnimStop)
        .method("DustActive", &LevelSelection::DustActive)
        .method("DustCleanerWorkingComplete", &LevelSelection::DustCleanerWorkingComplete);
    declareBanner(d);
}

// Reads the stored choices before anything else, because AssignSelectedSprite uses them as
// indices. With ActiveChars at 0 or below nobody is being served, and the hall stays open to
// scrolling and taps.
void LevelSelection::start() {
    instance = engine::Ref<LevelSelection>(this);
    engine::PrefStore& prefs = engine().prefs();
    _SelectedCup = prefs.getInt(prefkeys::CupType, prefkeys::kChoiceDefault);
    _SelectedShake = prefs.getInt(prefkeys::ShakeType, prefkeys::kChoiceDefault);
    _SelectedMeat = prefs.getInt(prefkeys::MeatType, prefkeys::kChoiceDefault);
    _SelectedPastaLayer = prefs.getInt(prefkeys::LayerType, prefkeys::kChoiceDefault);

    const int served = GameManager::Instance().ActiveChars;
    if (served <= 0) return;
    m_serving = true;
    setHallScrolling(engine(), false);
    startRoutine(MoveScrollToCharacter(served));
    AssignSelectedSprite(served);
    DisableAllBtn();
}

// Scrolls the hall to the slot, then slides in the tray and the plate. The target is copied before
// the content moves, so the tray, the plate and the scroll all use the same point.
engine::Routine LevelSelection::MoveScrollToCharacter(int index) {
    co_await engine::waitSeconds(kScrollDelaySeconds);
    const engine::Vec3 slotView = _ScrollPosition[index]->position();
    placeUnderSlot(*Tray, slotView.x);
    placeUnderSlot(*FoodPlate, slotView.x);
    _ContentParent->parent()->parent()->getComponent<engine::ScrollView>()->setScrollingEnabled(false);
    engine().tweens().move(*_ContentParent, slotView, kScrollSeconds);
    co_await engine::waitSeconds(kScrollSeconds);
    // Set before the tray takes taps, because OnClickTray reads it to find the table.
    SelectedItem = index;
    EatingFood[index]->setActive(true);
    setTrayTapEnabled(true);
    // The target is worked out only now, after the scroll's time has passed, so it uses the
    // delivery point's position at the end of the scroll.
    engine().tweens().moveTo(*Tray,
                             linearLocalMove(underDelivery(*Tray, index), kTrayArrivedLocalY, kTraySlideSeconds));
    engine().tweens().moveTo(*FoodPlate,
                             linearLocalMove(underDelivery(*FoodPlate, index), kPlateArrivedLocalY, kTraySlideSeconds));
}

// Gives the world x of the slot's delivery point in the space of the object's parent, which is
// what a local move needs. Without a parent, local and world are the same and the x is used as it
// is.
float LevelSelection::underDelivery(const engine::Object& object, int slot) const {
    // The tables at the ends of the hall cannot scroll to the middle: the tray goes where the table is.
    const engine::Vec3 delivery = FoodDeliveryPos[slot]->position();
    const engine::Object* parent = object.parentPtr();
    return parent ? parent->inverseTransformPoint(delivery).x : delivery.x;
}

// Dresses the dish in the look the player chose. Each stored choice indexes its sprite list
// directly, so the list needs an entry for every value that can be stored.
void LevelSelection::AssignSelectedSprite(int SprtNo) {
    switch (SprtNo) {
        case kTeaSlot:
            EatingFood[kTeaSlot]->getComponent<engine::Sprite>()->setSprite(CupFront[_SelectedCup]);
            // The cup is drawn in two layers, the front on the object itself and the back on child
            // 1. Child 0 is the drink, which FoodStartEat shrinks while the cup stays.
            EatingFood[kTeaSlot]->child(1)->getComponent<engine::Sprite>()->setSprite(CupBack[_SelectedCup]);
            break;
        case kShakeSlot:
            EatingFood[kShakeSlot]->child(0)->getComponent<engine::Sprite>()->setSprite(GlassShake[_SelectedShake]);
            break;
        case kMeatSlot:
            EatingFood[kMeatSlot]->getComponent<engine::Sprite>()->setSprite(Meat[_SelectedMeat]);
            break;
        case kPastaSlot:
            EatingFood[kPastaSlot]->child(0)->getComponent<engine::Sprite>()->setSprite(
                PastaLayer[_SelectedPastaLayer]);
            break;
        default:
            // The other dishes, and the extra tables, show as the scene made them.
            break;
    }
}

void LevelSelection::DisableAllBtn() { setBubbleButtonsEnabled(false); }

void LevelSelection::EnableAllBtn() { setBubbleButtonsEnabled(true); }

void LevelSelection::setBubbleButtonsEnabled(bool enabled) {
    // Slots count from 1, so element 0 is passed over. Each of the others must carry a TapButton,
    // since setTapEnabled uses it without checking.
    for (long i = 1; i < ThinkingBubble.size(); ++i) setTapEnabled(*ThinkingBubble[i], enabled);
}

void LevelSelection::setHallScrolling(engine::Engine& eng, bool enabled) {
    eng.scene().find("Scroll View")->getComponent<engine::ScrollView>()->setScrollingEnabled(enabled);
}

// The button takes taps as soon as the bubble starts to grow; nothing waits for the tween.
void LevelSelection::ThinkingBubbleActive(int no) {
    engine().tweens().scale(*ThinkingBubble[no], 1, 1);
    setTapEnabled(*ThinkingBubble[no], true);
}

// slot is the table to serve on return and dish the level to play. ExtraLevel1 stores 7 but loads
// "Food1", so the tea made there goes to table 7.
void LevelSelection::openLevel(int slot, int dish) {
    GameManager::Instance().ActiveChars = slot;
    engine().loadScene("Food" + std::to_string(dish));
}

void LevelSelection::LoadLevel(int no) { openLevel(no, no); }

void LevelSelection::ExtraLevel1() { openLevel(kExtraTeaSlot, kTeaSlot); }

void LevelSelection::ExtraLevel2() { openLevel(kExtraShakeSlot, kShakeSlot); }

void LevelSelection::Back() {
    // With 0 stored, the next start of the hall returns early and serves nobody.
    GameManager::Instance().ActiveChars = 0;
    engine().loadScene("MainMenu");
}

void LevelSelection::CharAnimHandling(int CharNo) {
    startRoutine(CharAnim(CharNo));
    static constexpr const char* kLaughs[] = {"ha1", "ha2", "ha3"};
    playOneOf(engine(), kLaughs);
}

// Plays one random animation on the tapped customer. The button stays off meanwhile, so another
// tap can't start a second tween on the same figure until the wait is over.
engine::Routine LevelSelection::CharAnim(int CharNo) {
    const int animation = engine().random().range(0, kCharAnimEndExclusive);
    setTapEnabled(*AllCharParent[CharNo], false);
    engine::Object& figure = *AllCharParent[CharNo]->child(0);
    engine::TweenSystem& tweens = engine().tweens();
    switch (animation) {
        case 1: {
            engine::debugLog().write("jumpAnimation");
            const engine::Vec3 here = figure.localPosition();
            // The jump aims at the figure's own x and y, so it lands where it began.
            tweens.localJump(figure, {here.x, here.y, 0}, 0.4f, 2, 0.8f);
            break;
        }
        case 2:
            engine::debugLog().write("punchScaleAnimation");
            tweens.punchScale(figure, {0.8f, 0.8f, 1}, 1, 1, 0.4f);
            break;
        case 3:
            engine::debugLog().write("shakeScaleAnimation");
            tweens.shakeScale(figure, 1, {0.3f, 0.3f, 0.3f}, 1, 45, true);
            break;
        case 4:
            engine::debugLog().write("punchRotationAnimation");
            tweens.punchRotation(*figure.child(0), {0, 0, 10}, 1, 3, 0.7f);
            break;
        default: {
            // Every tap moves the customer: a draw of 0 gives a little bounce on the chair.
            const engine::Vec3 here = figure.localPosition();
            tweens.localJump(figure, {here.x, here.y, 0}, kBouncePower, 1, kBounceSeconds);
            break;
        }
    }
    co_await engine::waitSeconds(kCharButtonOffSeconds);
    AnimErrorHandling(CharNo);
}

void LevelSelection::AnimErrorHandling(int CharNo) { setTapEnabled(*AllCharParent[CharNo], true); }

void LevelSelection::WatchAdsPopOpenForCoin() { WatchAdsPop->setActive(true); }

void LevelSelection::WatchAdsPopClose() { WatchAdsPop->setActive(false); }

void LevelSelection::setTrayTapEnabled(bool enabled) {
    // A tray without a button is simply skipped, unlike in setTapEnabled, which needs one.
    if (auto* tap = Tray->findComponent<TapButton>()) tap->setEnabled(enabled);
}

// Sends the tray away and puts the plate on the table of SelectedItem, so it may run only after
// MoveScrollToCharacter has set that slot.
engine::Routine LevelSelection::OnClickTray() {
    // A child taps twice: one plate, one meal. The tray takes taps again when it next comes in.
    setTrayTapEnabled(false);
    engine::TweenSystem& tweens = engine().tweens();
    Tray->setParent(_ContentParent, true);
    // Measured in the space of the content, the tray's new parent, so the change of parent has to
    // come first. The delay of one second keeps the tray in place while the plate travels.
    engine::TweenOptions leave = linearLocalMove(0, kTrayLeftLocalY, kTraySlideSeconds);
    leave.delay = 1;
    tweens.moveTo(*Tray, leave);

    const engine::Vec3 delivery = FoodDeliveryPos[SelectedItem]->position();
    engine().scene().find("dustpar")->setPosition(delivery);
    engine().scene().find("taskcomplt")->setPosition(delivery);

    // delivery is a world position, so this move isn't made local like those of the tray.
    tweens.moveTo(*FoodPlate,
                  engine::TweenOptions{}.toXY(delivery.x, delivery.y).over(1).eased(engine::Ease::EaseOutBounce));
    tweens.scaleTo(
        *FoodPlate,
        engine::TweenOptions{}.toXY(kPlateTableScale, kPlateTableScale).over(1).eased(engine::Ease::EaseOutBounce));

    engine().scene().find("jump")->getComponent<engine::SoundSource>()->play();
    engine::debugLog().write("TrayClicked");
    // As long as the plate's move, so the meal routine starts when the plate has landed. That
    // routine waits another second, and eating begins about two seconds after the tap.
    co_await engine::waitSeconds(1);
    startRoutine(FoodStartEat(SelectedItem));
}

// Shrinks the food to nothing over the meal while the customer's animation and sound run for the
// same time. The tween's end calls DustActive, and the wait below ends the animation. The two
// touch different objects, so it doesn't matter which comes first.
engine::Routine LevelSelection::FoodStartEat(int EatItem) {
    co_await engine::waitSeconds(1);
    engine::ObjectRef eaten = isDrinkSlot(EatItem) ? EatingFood[EatItem]->child(0) : EatingFood[EatItem];
    // Scale tweens are local anyway.
    engine().tweens().scaleTo(*eaten, engine::TweenOptions{}
                                          .toXY(0, 0)
                                          .over(kMealSeconds)
                                          .eased(engine::Ease::Linear)
                                          .completing(objectRef(), "DustActive"));
    FoodEatAnimStart(EatItem);
    co_await engine::waitSeconds(kMealSeconds);
    FoodEatAnimStop(EatItem);
}

void LevelSelection::FoodEatAnimStart(int no) {
    EatingAnim[no]->getComponent<engine::Animator>()->setEnabled(true);
    engine().scene().find("foodeat")->getComponent<engine::SoundSource>()->play();
}

void LevelSelection::FoodEatAnimStop(int no) {
    engine::Ref<engine::Animator> eating = EatingAnim[no]->getComponent<engine::Animator>();
    eating->setEnabled(false);
    // Switching the animator off only stops it; the reset brings the figure back from the frame it
    // had reached.
    eating->resetToDefaultPose();
    engine().scene().find("foodeat")->getComponent<engine::SoundSource>()->stop();
}

// Ends the serving and starts the cleaning: the empty plate goes, the dust fades in and can be
// hit, and the cleaner appears beside it, ready to be dragged.
void LevelSelection::DustActive() {
    m_serving = false;
    const int s = SelectedItem;
    FoodPlate->setActive(false);
    engine().tweens().fade(*TableDust[s]->getComponent<engine::Sprite>(), 1, 1);
    TableDust[s]->getComponent<engine::BoxCollider>()->setEnabled(true);
    DustCleaner->setPosition(TableDust[s]->position());
    DustCleaner->getComponent<engine::BoxCollider>()->setEnabled(true);
    // Added after the cleaner is placed, because the handle takes the position at its start as
    // home. Let go, the cleaner hops back to this table.
    DustCleaner->addComponent<dg>();
}

// Takes the cleaner off the table to its resting place, given in world space.
void LevelSelection::DustCleanerWorkingComplete() { DustCleaner->setPosition(kSpongeRest); }

TB_REGISTER(LevelSelection)

}  // namespace game
