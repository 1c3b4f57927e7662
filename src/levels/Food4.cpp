/*
 * Plays the meat level, in which a raw and a cooked picture, two separate objects, stand for one
 * piece of meat. The grid comes in at once; SelectedMeat dresses both objects, sends the raw one
 * to the pan and names StoveIn as the step after the grid. StoveOn fades one into the other and
 * schedules ResetStove, which brings the plate and hands the cooked piece over for dragging. The
 * cooked object is not moved here, so kMeatInPan has to match the place the scene gives it.
 */
#include "levels/Food4.h"

#include <string>

#include "frame/Cheer.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void Food4::declare(engine::ClassDecl<Food4>& d) {
    // "StoveIn" and "ResetStove" are also passed as text, to sendGridAway and invoke, so those
    // names must stay the same in both places.
    d.field("AllMeatUnbaked", &Food4::AllMeatUnbaked)
        .field("AllMeatbaked", &Food4::AllMeatbaked)
        .field("_refMeat", &Food4::_refMeat)
        .field("_refBakedMeat", &Food4::_refBakedMeat)
        .field("CookingAnim", &Food4::CookingAnim)
        .field("ActiveFoodItem", &Food4::ActiveFoodItem)
        .method("SelectedMeat", &Food4::SelectedMeat)
        .method("StoveIn", &Food4::StoveIn)
        .method("StoveOn", &Food4::StoveOn)
        .method("ResetStove", &Food4::ResetStove)
        .method("AddDragBakedMeat", &Food4::AddDragBakedMeat);
    declareLevel(d);
}

void Food4::start() {
    registerInstance();
    startRoutine(GridEffect());
}

// The number starts at 1. Grid children count from 0 but the picture arrays keep element 0 free:
// cut 2 stands at child 1 and uses AllMeatUnbaked[2] and AllMeatbaked[2].
engine::Routine Food4::SelectedMeat(int no) {
    if (!takeChoice()) co_return;
    engine::debugLog().write("SelectedMeat::" + std::to_string(no));
    storeChoice(no);
    // The cut shows where its button stands, raw and cooked alike chosen by its number.
    _refMeat->setLocalPosition(Grid->child(no - 1)->localPosition());
    _refMeat->getComponent<engine::Sprite>()->setSprite(AllMeatUnbaked[no]);
    _refBakedMeat->getComponent<engine::Sprite>()->setSprite(AllMeatbaked[no]);
    // The picture is set before this wait and shown after it, so the sprite does not appear with
    // an earlier picture.
    co_await engine::waitSeconds(kMeatShowDelaySeconds);
    _refMeat->getComponent<engine::Sprite>()->setVisible(true);
    engine().tweens().localJump(*_refMeat, kMeatInPan, kMeatJumpPower, 1, kMeatJumpSeconds);
    // The jump takes 1 s and this wait 0.1 s, so the grid is sent away while the meat is still in
    // the air.
    co_await engine::waitSeconds(kBeforeGridAwaySeconds);
    co_await sendGridAway("StoveIn");
}

void Food4::StoveIn() {
    level::offerSwitch(engine().scene(), "stove-button-on");
}

engine::Routine Food4::StoveOn() {
    engine::Scene& scene = engine().scene();
    // The switch works once: a second tap while the meat fries would cook it
    // again and, once it lay on the plate, make it draggable a second time.
    if (!level::takeSwitch(scene, "stove-button-on")) co_return;
    const engine::ObjectRef switchOn = engine::namedObject(scene, "stove-button-on");
    CookingAnim->getComponent<engine::Animator>()->setEnabled(true);
    engine::componentOfNamed<engine::SoundSource>(scene, "frying")->play();
    co_await engine::waitSeconds(kBeforeFadeSeconds);
    // Both fades start together and last equally long, so the cooked picture comes up as the raw
    // one goes. The wait below uses the same constant and ends with them.
    engine().tweens().fade(*_refBakedMeat->getComponent<engine::Sprite>(), 1, kFadeSeconds);
    engine().tweens().fade(*_refMeat->getComponent<engine::Sprite>(), 0, kFadeSeconds);
    co_await engine::waitSeconds(kFadeSeconds);
    switchOn->getComponent<engine::Sprite>()->setVisible(false);
    engine::componentOfNamed<engine::Sprite>(scene, "stove-button-off")->setVisible(true);
    // From the tap, the fades start at 0.5 s, the switch changes at 4.5 s and ResetStove runs at 5
    // s.
    invoke("ResetStove", kSwitchOffSeconds);
}

void Food4::ResetStove() {
    engine::Scene& scene = engine().scene();
    engine::debugLog().write("reset");
    // The animator is stopped before the sprite is cleared below, so that it cannot put another
    // frame there.
    CookingAnim->getComponent<engine::Animator>()->setEnabled(false);
    engine::componentOfNamed<engine::SoundSource>(scene, "frying")->stop();
    CookingAnim->getComponent<engine::Sprite>()->clear();
    engine::TweenOptions slideIn = engine::TweenOptions{}
                                       .toXY(kPlatePlace.x, kPlatePlace.y)
                                       .over(kPlateInSeconds)
                                       .eased(engine::Ease::EaseOutBounce)
                                       .completing(objectRef());
    slideIn.local = true;
    engine().tweens().moveTo(*engine::namedObject(scene, "plate-big"), slideIn);
    engine::componentOfNamed<engine::Sprite>(scene, "stove-button-off")->setVisible(false);
    // Shown again, but its tap button stays off.
    engine::componentOfNamed<engine::Sprite>(scene, "stove-button-on")->setVisible(true);
    // Called directly, not as the slide's completion: the meat can be picked up while the plate is
    // still coming in.
    AddDragBakedMeat();
}

void Food4::AddDragBakedMeat() {
    level::burstAt(engine().scene(), *_refBakedMeat);
    playCheer(engine());
    // Only the cooked object becomes draggable; the raw one stays in the pan, faded to nothing.
    level::offerDrag(*_refBakedMeat);
}

TB_REGISTER(Food4)

}  // namespace game
