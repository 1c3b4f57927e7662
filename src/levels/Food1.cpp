/*
 * Runs the tea level as a chain of steps in which each one arranges for the next. The cup choice
 * sends the grid away and names CattleIn as the step to follow; the switch starts a timed boil
 * that ends by making the kettle draggable; the pour tilts back into TeaCupFull, which leads to
 * the tea bag. CattleWorking and AddDragReadyCup are not started from here but wait for the drop
 * targets to call them. No step counter is kept, so the order rests on these hand-overs and on
 * what each step enables or disables.
 */
#include "levels/Food1.h"

#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/Food1TrrigerStay.h"
#include "levels/Food1Trrigerhiting.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

// The kettle's children: the stream while pouring, the steam while it boils.
constexpr int kPourEmitter = 0;
// Emitters are picked by child position, so reordering the kettle's children in the scene would
// swap stream and steam.
constexpr int kBoilEmitter = 1;
// The cup's children that show the chosen cup.
constexpr int kCupLowerChild = 1;
constexpr int kCupUpperChild = 2;

// Both tilts share this one-second linear turn; they differ only in the target angle and in the
// method named for completion.
engine::TweenOptions kettleTilt(engine::Behaviour& owner, float degrees, const char* completion) {
    return engine::TweenOptions{}
        .toZ(degrees)
        .over(Food1::kTiltSeconds)
        .eased(engine::Ease::Linear)
        .completing(owner.objectRef(), completion);
}

}  // namespace

// ResetCattle, CattleIn, TeaCupFull and AddDragTeaBag are also passed as strings in the steps
// below, so renaming one means changing its entry here and that string together.
void Food1::declare(engine::ClassDecl<Food1>& d) {
    d.field("CupBottom", &Food1::CupBottom)
        .field("CupUpper", &Food1::CupUpper)
        .field("ObjCupParent", &Food1::ObjCupParent)
        .field("ObjCattle", &Food1::ObjCattle)
        .field("ObjTeaBag", &Food1::ObjTeaBag)
        .field("ObjTeaBagCup", &Food1::ObjTeaBagCup)
        .method("SelectCup", &Food1::SelectCup)
        .method("CattleIn", &Food1::CattleIn)
        .method("CattleOn", &Food1::CattleOn)
        .method("ResetCattle", &Food1::ResetCattle)
        .method("AddDragCattle", &Food1::AddDragCattle)
        .method("CattleWorking", &Food1::CattleWorking)
        .method("TeaCupFull", &Food1::TeaCupFull)
        .method("AddDragTeaBag", &Food1::AddDragTeaBag)
        .method("AddDragReadyCup", &Food1::AddDragReadyCup);
    declareLevel(d);
}

// The instance is registered before the grid intro begins, so the drop targets can already reach
// the level while it runs.
void Food1::start() {
    registerInstance();
    startRoutine(GridEffect());
}

// Choices count from 1 while the pictures count from 0: choice 3 takes element 2 of both arrays.
// The two arrays must therefore run in the same order and hold a picture for every choice offered.
engine::Routine Food1::SelectCup(int no) {
    if (!takeChoice()) co_return;
    storeChoice(no);
    ObjCupParent->child(kCupLowerChild)->getComponent<engine::Sprite>()->setSprite(CupBottom[no - 1]);
    ObjCupParent->child(kCupUpperChild)->getComponent<engine::Sprite>()->setSprite(CupUpper[no - 1]);
    engine().tweens().moveTo(*ObjCupParent, engine::TweenOptions{}
                                                .toXY(0, 0)
                                                .over(kCupInSeconds)
                                                .eased(engine::Ease::EaseOutBounce)
                                                .completing(objectRef()));
    co_await sendGridAway("CattleIn");
}

void Food1::CattleIn() {
    engine().tweens().localJump(*ObjCattle, kKettleStand, kKettleInPower, kKettleInJumps, kKettleInSeconds);
    level::offerSwitch(engine().scene(), "btnon");
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "show")->play();
}

void Food1::CattleOn() {
    engine::Scene& scene = engine().scene();
    // A tap that fails to take the switch ends here, so the boil and its timer are not started
    // again.
    if (!level::takeSwitch(scene, "btnon")) return;
    const engine::ObjectRef switchOn = engine::namedObject(scene, "btnon");
    ObjCattle->child(kBoilEmitter)->getComponent<engine::ParticleEmitter>()->play();
    engine().tweens().punchRotation(*ObjCattle, kSwitchPunch, kSwitchPunchSeconds, kSwitchPunchVibrato,
                                    kSwitchPunchElasticity);
    switchOn->getComponent<engine::Sprite>()->setVisible(false);
    engine::componentOfNamed<engine::Sprite>(scene, "btnoff")->setVisible(true);
    // The steam runs for these 3 seconds, and ResetCattle then stops it.
    invoke("ResetCattle", kBoilSeconds);
}

void Food1::ResetCattle() {
    engine::Scene& scene = engine().scene();
    ObjCattle->child(kBoilEmitter)->getComponent<engine::ParticleEmitter>()->stop();
    engine::componentOfNamed<engine::Sprite>(scene, "btnoff")->setVisible(false);
    // Its tap button stays off: the switch works once.
    engine::componentOfNamed<engine::Sprite>(scene, "btnon")->setVisible(true);
    AddDragCattle();
}

// The drag handle is added only now, after the boil, because the pour needs a kettle that has
// already been heated.
void Food1::AddDragCattle() { ObjCattle->addComponent<dg>(); }

engine::Routine Food1::CattleWorking() {
    engine::Scene& scene = engine().scene();
    engine::TweenSystem& tweens = engine().tweens();
    co_await engine::waitSeconds(kBeforeTiltSeconds);
    tweens.rotateTo(*ObjCattle, kettleTilt(*this, kPourDegrees, ""));
    // The stream starts before the tilt is finished: 0.4 s into a linear one-second turn to 30
    // degrees, the kettle stands at about 12.
    co_await engine::waitSeconds(kTiltToStreamSeconds);
    ObjCattle->child(kPourEmitter)->getComponent<engine::ParticleEmitter>()->play();
    engine::componentOfNamed<engine::ParticleEmitter>(scene, "cupsteam")->play();
    tweens.scaleTo(
        *engine::namedObject(scene, "tea"),
        engine::TweenOptions{}.toXY(1, 1).over(kPourSeconds).eased(engine::Ease::Linear).completing(objectRef()));
    // The same constant times the growth of the water, so the stream stops as the water reaches
    // full size.
    co_await engine::waitSeconds(kPourSeconds);
    ObjCattle->child(kPourEmitter)->getComponent<engine::ParticleEmitter>()->stop();
    engine::componentOfNamed<engine::ParticleEmitter>(scene, "cupsteam")->stop();
    co_await engine::waitSeconds(kAfterPourSeconds);
    tweens.rotateTo(*ObjCattle, kettleTilt(*this, 0, "TeaCupFull"));
}

void Food1::TeaCupFull() {
    engine::Scene& scene = engine().scene();
    level::burstAt(scene, *ObjCupParent);
    engine::componentOfNamed<engine::SoundSource>(scene, "hide")->play();
    engine::TweenOptions away = engine::TweenOptions{}.over(kKettleAwaySeconds).eased(engine::Ease::EaseInBack);
    away.x = kKettleAwayX;
    engine().tweens().moveTo(*ObjCattle, away.completing(objectRef(), "AddDragTeaBag"));
}

// Hands the cup over from one drop target to the other at the moment the tea bag can be dragged.
void Food1::AddDragTeaBag() {
    level::offerDrag(*ObjTeaBag);
    ObjCupParent->getComponent<Food1TrrigerStay>()->setEnabled(false);
    ObjCupParent->getComponent<Food1Trrigerhiting>()->setEnabled(true);
}

engine::Routine Food1::AddDragReadyCup() {
    // The hot water turns to tea while the cup waits to be carried.
    engine().tweens().fade(*engine::componentOfNamed<engine::Sprite>(engine().scene(), "brew"), 1,
                           kReadyCupDelaySeconds);
    // The wait matches the length of the fade, so the cup is offered for dragging about when the
    // brew is fully visible.
    co_await engine::waitSeconds(kReadyCupDelaySeconds);
    level::offerDrag(*ObjCupParent);
}

TB_REGISTER(Food1)

}  // namespace game
