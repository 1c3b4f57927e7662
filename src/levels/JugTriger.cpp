/*
 * Handles what lands on the blender jug: milk is tipped over it and Food2 takes over, while fruit
 * hops in. The fruit's part is a free function because GlassTriger uses it too, for fruit that
 * lands in Food2. It therefore takes its engine from Engine::current().
 */
#include "levels/JugTriger.h"

#include "frame/dg.h"
#include "levels/Food2.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

constexpr engine::Vec3 kFruitOverRim = {-1.02f, 4.68f, 0};
constexpr float kFruitHopPower = 1;
constexpr int kFruitHops = 1;
constexpr float kFruitHopSeconds = 0.8f;
constexpr float kTipDegrees = 80;
constexpr float kTipSeconds = 1;

engine::TweenOptions tip(float degrees) {
    return engine::TweenOptions{}.toZ(degrees).over(kTipSeconds).eased(engine::Ease::Linear);
}

}  // namespace

void JugTriger::onTriggerEnter(engine::Collider& other) {
    engine::Object& entering = other.object();
    engine::debugLog().write("milk hit" + entering.name());
    if (entering.compareTag("milk")) pourMilk(entering);
    if (entering.compareTag("fruit")) dropFruitIntoJug(entering);
}

void JugTriger::pourMilk(engine::Object& milk) {
    engine::debugLog().write("milk hit");
    removeDragHandleAndCollider(milk);
    milk.getComponent<engine::Sprite>()->sortOrder = kMilkPouringSortOrder;
    milk.setLocalPosition(kMilkPouringPlace);
    engine().tweens().rotateTo(milk, tip(kMilkPouringDegrees));
    // The milk in the jug shows at once, while the carton's 1 s tip is still running.
    engine::componentOfNamed<engine::Sprite>(engine().scene(), "milk-in-jug")->setVisible(true);
    startRoutine(Food2::instance->JugWrokingComplete());
}

void dropFruitIntoJug(engine::Object& fruit) {
    engine::Engine& eng = engine::Engine::current();
    // Without its handle the fruit can't be dragged away during the hop. Unlike the milk, it keeps
    // its collider.
    removeDragHandle(fruit);
    eng.tweens().localJump(fruit, kFruitOverRim, kFruitHopPower, kFruitHops, kFruitHopSeconds);
    eng.tweens().rotateTo(fruit, tip(kTipDegrees));
    // The lid tips by the same 80 degrees in 1 s as the fruit; the hop takes 0.8 s, so both are
    // still turning for 0.2 s after it.
    eng.tweens().rotateTo(*engine::namedObject(eng.scene(), "jugcap"), tip(kTipDegrees));
}

TB_REGISTER(JugTriger)

}  // namespace game
