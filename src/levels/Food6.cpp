/*
 * Runs the pasta level as a chain of timed steps on scene objects. After start, a step hands on to
 * the next through a delayed invoke, a tween's completion name or a direct call. The chain halts
 * once AddDgJug, StoveBtnActive or AddDragBakedPasta has offered the player something to do;
 * JugWorking, StoveOn and SelectedBottle carry it on. No field records the progress: the switch's
 * tap state and takeChoice keep the two tapped steps from running twice. SelectedBottle ends the
 * chain by starting the bell.
 */
#include "levels/Food6.h"

#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

// Names of scene objects. The first one also carries the tap button that StoveBtnActive offers and
// StoveOn takes.
constexpr const char* kSwitchOn = "stove-button-on";
constexpr const char* kSwitchOff = "stove-button-off";

// The caller adds the target with toXY or toZ. A completion is the name of a method on the owner,
// run when the tween ends; left empty, nothing follows.
engine::TweenOptions linearOver(engine::Behaviour& owner, float seconds, std::string completion = {}) {
    return engine::TweenOptions{}
        .over(seconds)
        .eased(engine::Ease::Linear)
        .completing(owner.objectRef(), std::move(completion));
}

// Eased, in the parent's space, with no completion.
engine::TweenOptions localMoveTo(engine::Behaviour& owner, float x, float y, float seconds, engine::Ease ease) {
    engine::TweenOptions options =
        engine::TweenOptions{}.toXY(x, y).over(seconds).eased(ease).completing(owner.objectRef());
    options.local = true;
    return options;
}

// The object must be set and must carry a sprite, since neither is checked here.
engine::Sprite& spriteOf(const engine::ObjectRef& object) { return *object->getComponent<engine::Sprite>(); }

void playEmitter(const engine::ObjectRef& object, bool on) {
    // SauceSteam and SauceSparkles may be unset in a scene, so an empty reference is skipped. One
    // that is set must carry an emitter.
    if (!object) return;
    auto emitter = object->getComponent<engine::ParticleEmitter>();
    if (on)
        emitter->play();
    else
        emitter->stop();
}

engine::Sprite& namedSprite(engine::Engine& eng, const char* name) {
    return *engine::componentOfNamed<engine::Sprite>(eng.scene(), name);
}

// The stove switch shows its off picture while the pasta boils, its on
// picture before and after.
void showSwitchLit(engine::Engine& eng, bool lit) {
    // Only visibility changes here, never the tap state, so swapping the pictures cannot make the
    // stove usable again.
    namedSprite(eng, kSwitchOn).setVisible(!lit);
    namedSprite(eng, kSwitchOff).setVisible(lit);
}

}  // namespace

// The method names are the same strings that invoke and the tween completions pass, such as
// "PastaCome", so a rename has to change both places.
void Food6::declare(engine::ClassDecl<Food6>& d) {
    d.field("ObjJug", &Food6::ObjJug)
        .field("ObjPan", &Food6::ObjPan)
        .field("ObjPanWater", &Food6::ObjPanWater)
        .field("FireAnim", &Food6::FireAnim)
        .field("UnbakedPasta", &Food6::UnbakedPasta)
        .field("BakedPasta", &Food6::BakedPasta)
        .field("_refBottle", &Food6::_refBottle)
        .field("_refPastaKetchup", &Food6::_refPastaKetchup)
        .field("Bottle", &Food6::Bottle)
        .field("PastaKatchup", &Food6::PastaKatchup)
        .field("BottlePar", &Food6::BottlePar)
        .field("SauceSteam", &Food6::SauceSteam)
        .field("SauceSparkles", &Food6::SauceSparkles)
        .field("SelectFruitNo", &Food6::SelectFruitNo)
        .method("JugAndSauspan", &Food6::JugAndSauspan)
        .method("AddDgJug", &Food6::AddDgJug)
        .method("JugWorking", &Food6::JugWorking)
        .method("PastaCome", &Food6::PastaCome)
        .method("StoveBtnActive", &Food6::StoveBtnActive)
        .method("StoveOn", &Food6::StoveOn)
        .method("ResetStove", &Food6::ResetStove)
        .method("AddDragBakedPasta", &Food6::AddDragBakedPasta)
        .method("SelectedBottle", &Food6::SelectedBottle);
    declareLevel(d);
}

void Food6::start() {
    registerInstance();
    JugAndSauspan();
}

void Food6::JugAndSauspan() {
    engine::Scene& scene = engine().scene();
    engine::componentOfNamed<engine::SoundSource>(scene, "show")->play();
    engine::componentOfNamed<engine::SoundSource>(scene, "hide")->play();
    engine().tweens().localJump(*ObjJug, kJugStand, kArrivalJumpPower, kArrivalJumps, kArrivalSeconds);
    engine().tweens().localJump(*ObjPan, kPanStand, kArrivalJumpPower, kArrivalJumps, kArrivalSeconds);
    // The delay equals the arrival time, 1 s each, so the jug becomes draggable as its jump ends
    // and not in mid-air.
    invoke("AddDgJug", kJugDragDelaySeconds);
}

void Food6::AddDgJug() {
    level::offerDrag(*ObjJug);
}

// Counted from the call: the tilt runs from 0.5 to 1.5 s, the stream starts at 1.5, the water
// fades in from 2.5 to 3.5, the stream stops at 4 and the jug is upright at 5. It then slides away
// for 1 s, and PastaCome follows at about 6 s. Tweens do not block, so the waits alone keep this
// order; changing one duration means checking the wait beside it.
engine::Routine Food6::JugWorking() {
    engine::TweenSystem& tweens = engine().tweens();
    const engine::ObjectRef stream = engine::namedObject(engine().scene(), "waterpar");
    ObjJug->setLocalPosition(kJugPouringPlace);
    co_await engine::waitSeconds(kBeforeTiltSeconds);
    tweens.rotateTo(*ObjJug, linearOver(*this, kTiltSeconds).toZ(kJugTiltDegrees));
    co_await engine::waitSeconds(kTiltToStreamSeconds);
    stream->getComponent<engine::ParticleEmitter>()->play();
    co_await engine::waitSeconds(kStreamToWaterSeconds);
    tweens.fade(spriteOf(ObjPanWater), 1, kWaterFillSeconds);
    co_await engine::waitSeconds(kWaterToStreamOffSeconds);
    stream->getComponent<engine::ParticleEmitter>()->stop();
    tweens.rotateTo(*ObjJug, linearOver(*this, kTiltSeconds).toZ(0));
    co_await engine::waitSeconds(kTiltSeconds);
    // The completion sits on the last tween, so the raw pasta sets out only when the jug has left.
    tweens.moveTo(*ObjJug, linearOver(*this, kJugAwaySeconds, "PastaCome").toXY(kJugAwayX, kJugAwayY));
}

void Food6::PastaCome() {
    // The switch is offered on arrival, so the stove cannot be lit before the pasta is over the
    // pan.
    engine().tweens().moveTo(*UnbakedPasta,
                             linearOver(*this, kRawPastaInSeconds, "StoveBtnActive").toXY(kRawPastaX, kRawPastaY));
}

void Food6::StoveBtnActive() {
    level::offerSwitch(engine().scene(), kSwitchOn);
}

engine::Routine Food6::StoveOn() {
    engine::TweenSystem& tweens = engine().tweens();
    // The switch works once: a second tap would boil the pasta over again and
    // hand the child the pasta a second time, wherever it lies by then.
    if (!level::takeSwitch(engine().scene(), kSwitchOn)) co_return;
    FireAnim->getComponent<engine::Animator>()->setEnabled(true);
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "frying")->play();
    co_await engine::waitSeconds(kBeforeCookingSeconds);
    // These three tweens start together 1 s after the tap but end apart: the water is gone at 6 s,
    // while the cooked pasta's fade and the raw pasta's sinking last until 10 s. ResetStove runs
    // at 6.5 s, before those two end.
    tweens.fade(spriteOf(BakedPasta), 1, kCookedFadeSeconds);
    tweens.fade(spriteOf(ObjPanWater), 0, kWaterBoilAwaySeconds);
    tweens.moveTo(*UnbakedPasta,
                  localMoveTo(*this, kRawPastaX, kRawPastaSunkY, kRawPastaSinkSeconds, engine::Ease::EaseOutBounce));
    co_await engine::waitSeconds(kCookingToSwitchOffSeconds);
    // Reached 6 s after the tap (1 + 5). The off picture then stays up for 0.5 s, until ResetStove
    // swaps the pictures back.
    showSwitchLit(engine(), true);
    invoke("ResetStove", kSwitchOffToResetSeconds);
}

void Food6::ResetStove() {
    engine::debugLog().write("reset");
    // The animator goes off before the picture is cleared below; one still running could put a
    // frame back.
    FireAnim->getComponent<engine::Animator>()->setEnabled(false);
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "frying")->stop();
    spriteOf(FireAnim).clear();
    // Nothing waits for this slide, so the pasta is already draggable during the second the plate
    // takes to arrive.
    engine().tweens().moveTo(*engine::namedObject(engine().scene(), "plate-big"),
                             localMoveTo(*this, kPlateX, kPlateY, kPlateInSeconds, engine::Ease::EaseOutBounce));
    // Its tap button stays off: the stove is used once.
    showSwitchLit(engine(), false);
    AddDragBakedPasta();
}

void Food6::AddDragBakedPasta() {
    level::burstAt(engine().scene(), *BakedPasta);
    // The pasta's touch area stays off while it lies in the pan, so that the
    // pan's own drop target never mistakes it for a dish to plate.
    BakedPasta->getComponent<engine::BoxCollider>()->setEnabled(true);
    level::offerDrag(*BakedPasta);
}

// The choice number counts from 1: choice 3 takes the place of grid child 2 but uses element 3 of
// Bottle, PastaKatchup and BottlePar. Those arrays therefore need an element for the highest
// choice, plus the unused element 0.
engine::Routine Food6::SelectedBottle(int no) {
    // A second tap, on this button or another, ends here, so one sauce is poured and one bell is
    // started.
    if (!takeChoice()) co_return;
    engine::TweenSystem& tweens = engine().tweens();
    storeChoice(no);
    // The bottle takes the chosen button's local position while still hidden, so that it seems to
    // jump out of the grid when it is shown. This needs both to share a matching parent space.
    _refBottle->setLocalPosition(Grid->child(no - 1)->localPosition());
    spriteOf(_refBottle).setSprite(Bottle[no]);
    spriteOf(_refPastaKetchup).setSprite(PastaKatchup[no]);
    co_await engine::waitSeconds(kBeforeHideSeconds);
    // Awaited, so the bottle appears only after the buttons have been hidden and the grid has
    // begun to leave. The empty completion leaves the next step to this routine.
    co_await sendGridAway("");
    co_await engine::waitSeconds(kBottleShowDelaySeconds);

    spriteOf(_refBottle).setVisible(true);
    tweens.localJump(*_refBottle, kBottlePouringPlace, kBottleJumpPower, kBottleJumps, kBottleJumpSeconds);
    // The jump and the half turn run side by side for 1 s, and the wait below lasts as long, so
    // the stream starts with the bottle upside down.
    tweens.rotateTo(*_refBottle, linearOver(*this, kBottleTurnSeconds).toZ(kBottleUpsideDownDegrees));
    co_await engine::waitSeconds(kTurnToStreamSeconds);
    // Kept in a local so that the emitter started here is the one stopped after the pour.
    const engine::ObjectRef stream = BottlePar[no];
    stream->getComponent<engine::ParticleEmitter>()->play();
    co_await engine::waitSeconds(kStreamToSlideSeconds);
    // The slide lasts 6 s and fits inside the 7 s pour. The sauce's fade takes 10 s and goes on
    // after the stream has stopped.
    tweens.moveTo(*_refBottle, linearOver(*this, kBottleSlideSeconds).toXY(kBottleSlideX, kBottleSlideY));
    tweens.fade(spriteOf(_refPastaKetchup), 1, kSauceFadeSeconds);
    // The sauce is a child of the pasta, so scaling the parent squashes both together.
    engine::Object& pasta = *_refPastaKetchup->parent();
    engine::TweenOptions squash = linearOver(*this, kPastaSquashSeconds).toXY(kPastaSquashX, kPastaSquashY);
    squash.ease = engine::Ease::EaseInOutSine;
    squash.loop = engine::LoopType::PingPong;
    tweens.scaleTo(pasta, squash);
    playEmitter(SauceSteam, true);
    playEmitter(SauceSparkles, true);
    co_await engine::waitSeconds(kSaucePourSeconds);
    stream->getComponent<engine::ParticleEmitter>()->stop();
    // The squash has no end of its own, so the pasta is eased back to its normal scale of 1.
    tweens.scaleTo(pasta, linearOver(*this, kPastaSettleSeconds).toXY(1, 1));
    playEmitter(SauceSparkles, false);
    // The sauce is on: the finished step's burst while the bell is on its way; the steam stays.
    level::burstAt(engine().scene(), pasta);
    tweens.rotateTo(*_refBottle, linearOver(*this, kBottleTurnSeconds).toZ(0));
    // Hidden as it starts to turn back: the turn is not seen.
    spriteOf(_refBottle).setVisible(false);
    co_await engine::waitSeconds(kTurnBackToBellSeconds);
    startRoutine(BellComes());
}

TB_REGISTER(Food6)

}  // namespace game
