/*
 * Sorts what enters by its tag: "teabag" goes into the cup, and "tray" is the tag of the finished
 * cup itself, not of the tray. Both paths end the object's dragging and start the level's next
 * routine through Food1::instance, so Food1 must have started first.
 */
#include "levels/Food1Trrigerhiting.h"

#include "coins/ScoreHandling.h"
#include "frame/Cheer.h"
#include "frame/dg.h"
#include "levels/Food1.h"
#include "levels/LevelFrame.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void Food1Trrigerhiting::onTriggerEnter(engine::Collider& other) {
    engine::Object& entering = other.object();
    if (entering.compareTag("teabag")) takeTeaBag(entering);
    if (entering.compareTag("tray")) serveCup(entering);
}

void Food1Trrigerhiting::takeTeaBag(engine::Object& bag) {
    engine::debugLog().write("hit is::" + bag.tag());
    bag.getComponent<engine::Sprite>()->setVisible(false);
    engine().tweens().stop(bag);
    // The bag in the cup is an object of its own; the dragged one is hidden and this one made
    // opaque.
    Food1::instance->ObjTeaBagCup->getComponent<engine::Sprite>()->setColor({1, 1, 1, 1});
    startRoutine(Food1::instance->AddDragReadyCup());
    // The bag is hidden but still exists, so its collider has to go as well, or it could enter
    // again and brew twice.
    removeDragHandleAndCollider(bag);
    playCheer(engine());
}

void Food1Trrigerhiting::serveCup(engine::Object& cup) {
    engine::debugLog().write("trig obj ready cup::" + cup.name());
    removeDragHandle(cup);
    cup.setLocalPosition(Food1::kServedCupPlace);
    cup.setLocalScale(engine::Vec3::one());
    // Ends the pulse; the scale above already undid any pulse in progress.
    engine().tweens().stop(cup);
    ScoreHandling::instance->AddScore(level::kDishCoins, objectRef());
    playCheer(engine());
    startRoutine(Food1::instance->BellComes());
}

TB_REGISTER(Food1Trrigerhiting)

}  // namespace game
