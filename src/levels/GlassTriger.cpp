/*
 * Reacts when a tagged object enters this drop target, choosing the reaction by scene name first
 * and by tag second. Most reactions follow one pattern: take the object out of the child's hand,
 * put it in its fixed place, start the level's next step and cheer. The levels are reached through
 * their static instance, which has to be set before anything can land. Routines of the level are
 * started on this component, so it has to outlive the landing.
 */
#include "levels/GlassTriger.h"

#include "effects/SimpleScale.h"
#include "frame/Cheer.h"
#include "frame/dg.h"
#include "levels/Food2.h"
#include "levels/Food4.h"
#include "levels/Food5.h"
#include "levels/Food6.h"
#include "levels/JugTriger.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

constexpr float kTipSeconds = 1;

// Out of the child's hand for good: no handle, no collider, no pulse.
void takeOutOfHand(engine::Object& object) {
    // Handle and collider go first, so the object can neither be dragged on nor enter a target
    // again. The pulse goes too, since it would keep changing the size that callers set next.
    removeDragHandleAndCollider(object);
    if (auto* pulse = object.findComponent<SimpleScale>()) engine::Engine::current().scene().destroy(*pulse);
}

void tipTo(engine::Engine& eng, engine::Object& object, float degrees) {
    eng.tweens().rotateTo(object, engine::TweenOptions{}.toZ(degrees).over(kTipSeconds).eased(engine::Ease::Linear));
}

void scaleAtOnce(engine::Engine& eng, engine::Object& object, float size) {
    // One size serves x and y, which keeps the proportions; a duration of 0 leaves no visible
    // growth.
    eng.tweens().scaleTo(object, engine::TweenOptions{}.toXY(size, size).over(0).eased(engine::Ease::Linear));
}

}  // namespace

void GlassTriger::onTriggerEnter(engine::Collider& other) {
    engine::Object& entering = other.object();
    engine::debugLog().write("milk hit" + entering.name());
    const std::string& scene = engine().sceneName();
    // The tag alone wouldn't do: "jug" means the shake jug in Food2 and the water jug in Food6.
    if (scene == "Food2") {
        if (entering.compareTag("jug")) pourJugIntoGlass(entering);
        if (entering.compareTag("fruit")) {
            dropFruitIntoJug(entering);
            playCheer(engine());
        }
    } else if (scene == "Food4") {
        if (entering.compareTag("meat")) plateMeat(entering);
    } else if (scene == "Food5") {
        if (entering.compareTag("pizza")) bakePizza(entering);
        if (entering.compareTag("tray")) servePizza(entering);
    } else if (scene == "Food6") {
        if (entering.compareTag("jug")) pourWaterIntoPan(entering);
        if (entering.compareTag("readypasta")) platePasta(entering);
    }
}

void GlassTriger::pourJugIntoGlass(engine::Object& jug) {
    engine::debugLog().write("jug hit");
    removeDragHandleAndCollider(jug);
    // Its pulse stopped where the press paused it: it pours at full size.
    scaleAtOnce(engine(), jug, 1);
    jug.getComponent<engine::Sprite>()->sortOrder = kJugPouringSortOrder;
    jug.setLocalPosition(kJugPouringPlace);
    tipTo(engine(), jug, kJugPouringDegrees);
    Food2& level = *Food2::instance;
    // SelectFruitNo counts from 1 and GlassShake from 0, so fruit 3 takes GlassShake[2]. A fruit
    // must have been chosen before the jug lands, as 0 would give index -1.
    const engine::Picture& shake = level.GlassShake[level.SelectFruitNo - 1];
    level._refGlassShake->getComponent<engine::Sprite>()->setSprite(shake);
    engine::debugLog().write("animNo::" + shake.name);
    startRoutine(level.GlassWrokingComplete());
    playCheer(engine());
}

void GlassTriger::plateMeat(engine::Object& meat) {
    // Comes before the scaling and placing, so that neither the pulse nor the drag can undo them.
    takeOutOfHand(meat);
    scaleAtOnce(engine(), meat, kMeatScale);
    meat.getComponent<engine::Sprite>()->sortOrder = kMeatSortOrder;
    meat.setLocalPosition(kMeatPlace);
    startRoutine(Food4::instance->BellComes());
    playCheer(engine());
    engine::debugLog().write("Level Complete");
}

void GlassTriger::bakePizza(engine::Object& pizza) {
    engine::debugLog().write("meat hit");
    takeOutOfHand(pizza);
    scaleAtOnce(engine(), pizza, kPizzaOvenScale);
    pizza.setLocalPosition(kPizzaOvenPlace);
    // The oven's collider is only switched off, not destroyed as closeTarget does, so it can be
    // switched on again.
    getComponent<engine::BoxCollider>()->setEnabled(false);
    Food5::instance->OvenStart();
    playCheer(engine());
}

void GlassTriger::servePizza(engine::Object& pizza) {
    engine::debugLog().write("meat hit");
    takeOutOfHand(pizza);
    scaleAtOnce(engine(), pizza, kPizzaTrayScale);
    pizza.setLocalPosition(kPizzaTrayPlace);
    startRoutine(Food5::instance->BellComes());
    playCheer(engine());
    engine::debugLog().write("level complete");
}

void GlassTriger::pourWaterIntoPan(engine::Object& jug) {
    engine::debugLog().write("pan hit");
    // Closes this target only; the plate is a target of its own and still takes the pasta later.
    // The component itself stays and can start JugWorking.
    closeTarget();
    takeOutOfHand(jug);
    startRoutine(Food6::instance->JugWorking());
    playCheer(engine());
}

void GlassTriger::platePasta(engine::Object& pasta) {
    engine::debugLog().write("pan hit");
    closeTarget();
    // The dragged pasta is hidden, not moved onto the plate: the separate "pasta" sprite shown
    // below takes its place.
    pasta.getComponent<engine::Sprite>()->setVisible(false);
    takeOutOfHand(pasta);
    engine::componentOfNamed<engine::Sprite>(engine().scene(), "pasta")->setVisible(true);
    startRoutine(Food6::instance->GridEffect());
    playCheer(engine());
}

void GlassTriger::closeTarget() {
    engine::Scene& scene = engine().scene();
    // Either part may be missing, so each is looked up and destroyed on its own.
    if (auto* box = object().findComponent<engine::BoxCollider>()) scene.destroy(*box);
    if (auto* body = object().findComponent<engine::Rigidbody>()) scene.destroy(*body);
}

TB_REGISTER(GlassTriger)

}  // namespace game
