/*
 * Snaps a kettle entering the cup to its pouring place and runs the level's CattleWorking as a
 * routine of this behaviour.
 */
#include "levels/Food1TrrigerStay.h"

#include "frame/dg.h"
#include "levels/Food1.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"

namespace game {

void Food1TrrigerStay::onTriggerEnter(engine::Collider& other) {
    engine::Object& kettle = other.object();
    if (!kettle.compareTag("cattle")) return;
    engine::debugLog().write("other.name::" + kettle.name());
    kettle.setLocalPosition(kPouringPlace);
    Food1::instance->ObjCattle->getComponent<engine::Sprite>()->sortOrder = kPouringSortOrder;
    // With handle and collider gone, the kettle cannot enter again and start a second pouring.
    removeDragHandleAndCollider(kettle);
    startRoutine(Food1::instance->CattleWorking());
}

TB_REGISTER(Food1TrrigerStay)

}  // namespace game
