/*
 * Starts a waiting routine for whatever enters, and what follows the wait runs only if MouseUp
 * turns true. MouseUp refers to a flag in TeaTriggerFlags common to all instances, while _IsExit
 * belongs to one instance and is cleared by any new entry.
 */
#include "levels/Food1TrayHit.h"

#include "frame/dg.h"
#include "levels/Food1.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void Food1TrayHit::onTriggerEnter(engine::Collider& other) {
    engine::debugLog().write("trig enter::" + other.object().name());
    _IsExit = false;
    startRoutine(placeAfterRelease(engine::ObjectRef(&other.object())));
}

void Food1TrayHit::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag("tray")) return;
    MouseUp = false;
    _IsExit = true;
}

engine::Routine Food1TrayHit::placeAfterRelease(engine::ObjectRef entering) {
    co_await engine::waitUntil([] { return MouseUp; });
    // Tested after the wait, not before it, since the exit can come at any moment in between.
    if (_IsExit) co_return;
    MouseUp = false;
    // The object may have gone while the routine waited.
    if (!entering || !entering->compareTag("tray")) co_return;
    engine::debugLog().write("trig obj ready cup::" + entering->name());
    Food1::instance->ObjCupParent->setLocalPosition(Food1::kServedCupPlace);
    removeDragHandle(*entering, kHandleRemovalDelaySeconds);
    engine().tweens().stop(object());
}

TB_REGISTER(Food1TrayHit)

}  // namespace game
