/*
 * Plays the shake level as a chain of timed steps, each of which names the next through invoke, a
 * tween's completion or sendGridAway. The chain rests where the child has to act: dragging the
 * milk, tapping a fruit, tapping the switch, dragging the jug. JugWrokingComplete and
 * GlassWrokingComplete are not started by any step here; they pick the chain up again after a
 * pour. SelectFruit sets SelectFruitNo, which JugOn, ResetJug and GlassWrokingComplete use as an
 * index, so it has to run before them.
 */
#include "levels/Food2.h"

#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/Food1TrrigerStay.h"
#include "levels/Food1Trrigerhiting.h"
#include "levels/JugTriger.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

// A linear move to (x, y) whose end calls completion on the level ("" calls nothing).
engine::TweenOptions linearMove(engine::Behaviour& level, engine::Vec2 to, float seconds, const char* completion = "") {
    return engine::TweenOptions{}
        .toXY(to.x, to.y)
        .over(seconds)
        .eased(engine::Ease::Linear)
        .completing(level.objectRef(), completion);
}

// A mask slides over its liquid and shows it filling up.
engine::TweenOptions maskRise(engine::Behaviour& level, engine::Vec2 to) {
    // The end point counts in the parent's space. With a delay of 1 s and a rise of 5 s the mask
    // arrives 6 s after the call, later than the 3 s stream it goes with, and neither caller waits
    // for it.
    engine::TweenOptions rise = linearMove(level, to, Food2::kMaskRiseSeconds);
    rise.delay = Food2::kMaskRiseDelaySeconds;
    rise.local = true;
    return rise;
}

// Lasts kUprightSeconds, the same constant both callers wait for afterwards, so turn and wait stay
// in step when the value changes.
engine::TweenOptions turnTo(engine::Behaviour& level, float degrees, engine::Ease ease) {
    return engine::TweenOptions{}.toZ(degrees).over(Food2::kUprightSeconds).eased(ease).completing(level.objectRef());
}

// The result is used unchecked: the scene must hold an object of this name with a SoundSource on
// it.
void playSound(engine::Scene& scene, const char* name) {
    engine::componentOfNamed<engine::SoundSource>(scene, name)->play();
}

void showSprite(engine::Scene& scene, const char* name, bool shown) {
    engine::componentOfNamed<engine::Sprite>(scene, name)->setVisible(shown);
}

}  // namespace

void Food2::declare(engine::ClassDecl<Food2>& d) {
    // Steps are called by these texts: invoke, sendGridAway and the tween completions pass
    // "AddDgMilk", "ResetJug", "JugIn", "AddDragJug" and "GlassJumpTray". Renaming a step means
    // changing both places, and the compiler does not notice a mismatch.
    d.field("JugFruit", &Food2::JugFruit)
        .field("GlassShake", &Food2::GlassShake)
        .field("MixAnim", &Food2::MixAnim)
        .field("ShakePar", &Food2::ShakePar)
        .field("ObjGlassParent", &Food2::ObjGlassParent)
        .field("ObjJug", &Food2::ObjJug)
        .field("ObjMilk", &Food2::ObjMilk)
        .field("_refFruit", &Food2::_refFruit)
        .field("_refGlassShake", &Food2::_refGlassShake)
        .field("SelectFruitNo", &Food2::SelectFruitNo)
        .method("JugAndMilk", &Food2::JugAndMilk)
        .method("AddDgMilk", &Food2::AddDgMilk)
        .method("JugWrokingComplete", &Food2::JugWrokingComplete)
        .method("JugFree", &Food2::JugFree)
        .method("SelectFruit", &Food2::SelectFruit)
        .method("JugIn", &Food2::JugIn)
        .method("JugOn", &Food2::JugOn)
        .method("ResetJug", &Food2::ResetJug)
        .method("AddDragJug", &Food2::AddDragJug)
        .method("GlassWrokingComplete", &Food2::GlassWrokingComplete)
        .method("GlassJumpTray", &Food2::GlassJumpTray)
        .method("AddDragTeaBag", &Food2::AddDragTeaBag)
        .method("AddDragReadyCup", &Food2::AddDragReadyCup);
    declareLevel(d);
}

void Food2::start() {
    // Comes first because the jug and the glass reach the level through instance.
    registerInstance();
    JugAndMilk();
}

void Food2::JugAndMilk() {
    playSound(engine().scene(), "show");
    playSound(engine().scene(), "hide");
    engine().tweens().localJump(*ObjJug, kJugStand, kComeInPower, kComeInJumps, kComeInSeconds);
    engine().tweens().localJump(*ObjMilk, kMilkStand, kComeInPower, kComeInJumps, kComeInSeconds);
    // The jumps take 1 s and this fires after 2 s, so the milk has stood still for a second before
    // it can be picked up.
    invoke("AddDgMilk", kMilkDraggableAfterSeconds);
}

void Food2::AddDgMilk() { ObjMilk->addComponent<dg>(); }

// Counted from the call: the stream runs from 1 s to 4 s, the milk is upright at 5 s and away at 6
// s, when its move calls GridEffect. The mask moves from 2 s to 7 s, so it is still rising when
// the grid is called.
engine::Routine Food2::JugWrokingComplete() {
    engine::Scene& scene = engine().scene();
    engine::TweenSystem& tweens = engine().tweens();
    const auto stream = engine::componentOfNamed<engine::ParticleEmitter>(scene, "milkpar");
    co_await engine::waitSeconds(kBeforeMilkStreamSeconds);
    stream->play();
    tweens.moveTo(*engine::namedObject(scene, "milkmask"), maskRise(*this, kMilkMaskEnd));
    co_await engine::waitSeconds(kMilkStreamSeconds);
    stream->stop();
    // The lid the drag handle opened when the milk was picked up: no release closed it.
    tweens.rotateTo(*engine::namedObject(scene, "jugcap"), turnTo(*this, 0, engine::Ease::EaseOutBounce));
    tweens.rotateTo(*ObjMilk, turnTo(*this, 0, engine::Ease::Linear));
    co_await engine::waitSeconds(kUprightSeconds);
    tweens.moveTo(*ObjMilk, linearMove(*this, kAwayPlace, kAwaySeconds, "GridEffect"));
}

// Called from afterGridIntro, it stops the jug being the milk's drop target. A component that is
// not there is skipped.
void Food2::JugFree() {
    engine::Scene& scene = engine().scene();
    if (auto* box = ObjJug->findComponent<engine::BoxCollider>()) {
        // Copied before the box is destroyed, because AddDragJug needs both values. Without a box
        // they keep what they held, a size of (1, 1, 1) at first.
        m_jugTouchSize = box->size;
        m_jugTouchCentre = box->center;
        scene.destroy(*box);
    }
    if (auto* body = ObjJug->findComponent<engine::Rigidbody>()) scene.destroy(*body);
    if (auto* target = ObjJug->findComponent<JugTriger>()) scene.destroy(*target);
}

// Fruit numbers start at 1 and the arrays at 0: fruit 3 shows JugFruit[2] and later uses
// MixAnim[2] and ShakePar[2]. The number is not range-checked, so the caller must pass one that
// has an element. When takeChoice refuses, nothing changes.
engine::Routine Food2::SelectFruit(int no) {
    if (!takeChoice()) co_return;
    SelectFruitNo = no;
    storeChoice(no);
    _refFruit->getComponent<engine::Sprite>()->setSprite(JugFruit[no - 1]);
    level::burstAt(engine().scene(), *_refFruit);
    co_await engine::waitSeconds(kAfterFruitSeconds);
    co_await sendGridAway("JugIn");
}

// btnoff is the switch as it looks while the blender stands still, so it is the one to tap; JugOn
// then shows btnon in its place.
void Food2::JugIn() {
    level::offerSwitch(engine().scene(), "btnoff");
}

engine::Routine Food2::JugOn() {
    engine::Scene& scene = engine().scene();
    if (!level::takeSwitch(scene, "btnoff")) co_return;
    playSound(scene, "blender");
    // Needs a chosen fruit: with SelectFruitNo still 0 the index would be -1.
    const engine::ObjectRef whirl = MixAnim[SelectFruitNo - 1];
    whirl->getComponent<engine::Animator>()->setEnabled(true);
    engine::debugLog().write("animNo::" + whirl->name());
    showSprite(scene, "btnon", true);
    showSprite(scene, "btnoff", false);
    co_await engine::waitSeconds(kBlendSeconds);
    // The blender is stopped in ResetJug, so sound and whirl last 4.5 s in all: 4 s here and 0.5 s
    // of delay.
    invoke("ResetJug", kResetDelaySeconds);
}

void Food2::ResetJug() {
    engine::Scene& scene = engine().scene();
    engine::debugLog().write("reset");
    engine::componentOfNamed<engine::SoundSource>(scene, "blender")->stop();
    MixAnim[SelectFruitNo - 1]->getComponent<engine::Animator>()->setEnabled(false);
    // linearMove supplies the target and the completion; ease and space are then overridden.
    // AddDragJug runs when the glass has arrived, so the jug cannot be carried before there is a
    // glass to fill.
    engine::TweenOptions glassIn = linearMove(*this, kGlassStand, kGlassInSeconds, "AddDragJug");
    glassIn.ease = engine::Ease::EaseOutBounce;
    glassIn.local = true;
    engine().tweens().moveTo(*ObjGlassParent, glassIn);
    showSprite(scene, "btnon", false);
    // Only the picture comes back: the switch is not offered again.
    showSprite(scene, "btnoff", true);
}

// offerDrag has to come first, since the box resized below is the one it brings. JugFree must have
// run earlier, or the box gets the default size instead of the scene's.
void Food2::AddDragJug() {
    level::offerDrag(*ObjJug);
    // The handle brought a collider of its own: as large as the jug's first one.
    if (auto* box = ObjJug->findComponent<engine::BoxCollider>()) {
        box->size = m_jugTouchSize;
        box->center = m_jugTouchCentre;
    }
}

// Counted from the call: the stream runs from 1 s to 4 s, the burst comes at 4.3 s, the jug is
// upright at 5.3 s and away at 6.3 s, when GlassJumpTray is called.
engine::Routine Food2::GlassWrokingComplete() {
    engine::Scene& scene = engine().scene();
    engine::TweenSystem& tweens = engine().tweens();
    co_await engine::waitSeconds(kBeforeShakeStreamSeconds);
    const engine::ObjectRef pour = ShakePar[SelectFruitNo - 1];
    engine::debugLog().write("GlassShakNo::" + pour->name());
    const auto stream = pour->getComponent<engine::ParticleEmitter>();
    stream->play();
    tweens.moveTo(*engine::namedObject(scene, "glassmask"), maskRise(*this, kGlassMaskEnd));
    co_await engine::waitSeconds(kShakeStreamSeconds);
    stream->stop();
    co_await engine::waitSeconds(kBeforeBurstSeconds);
    level::burstAt(scene, *ObjGlassParent);
    tweens.rotateTo(*ObjJug, turnTo(*this, 0, engine::Ease::Linear));
    co_await engine::waitSeconds(kUprightSeconds);
    tweens.moveTo(*ObjJug, linearMove(*this, kAwayPlace, kAwaySeconds, "GlassJumpTray"));
}

void Food2::GlassJumpTray() {
    // The jug stops just past the right edge, where its handle would still
    // peek in: it is put away.
    ObjJug->setActive(false);
    engine().tweens().localJump(*ObjGlassParent, kGlassOnTray, kComeInPower, kComeInJumps, kComeInSeconds);
    // Started beside the jump, not after it: the bell's own routine does the waiting.
    startRoutine(BellComes());
}

void Food2::AddDragTeaBag() {
    level::offerDrag(*ObjMilk);
    ObjGlassParent->getComponent<Food1TrrigerStay>()->setEnabled(false);
    ObjGlassParent->getComponent<Food1Trrigerhiting>()->setEnabled(true);
}

void Food2::AddDragReadyCup() {
    level::offerDrag(*ObjGlassParent);
}

TB_REGISTER(Food2)

}  // namespace game
