/*
 * Carries an object under the finger from press to release and then sends it home. The press
 * stores the grip offset that a drag step adds to the finger's point, and the release goes back to
 * the position and sort order that start recorded, so start has to run before the first release.
 * The free functions at the end take the handle away from outside, for drop targets that keep the
 * object.
 */
#include "frame/dg.h"

#include "frame/Cheer.h"
#include "frame/TeaTriggerFlags.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

bool sceneIs(const engine::Engine& engine, std::string_view name) { return engine.sceneName() == name; }

bool cheersOnPress(const engine::Engine& engine) {
    for (const char* scene : {"Food1", "Food2", "Selection", "Food3", "Food4", "Food5", "Food6"})
        if (sceneIs(engine, scene)) return true;
    return false;
}

}  // namespace

void dg::declare(engine::ClassDecl<dg>& d) {
    d.field("myPos", &dg::myPos).field("Sortorder", &dg::Sortorder).field("Pos", &dg::Pos).onePerObject();
}

void dg::awake() {
    if (!object().findComponent<engine::BoxCollider>()) object().addComponent<engine::BoxCollider>();
}

void dg::start() {
    // Local, because the hop home is a localJump: when the parent moves, home moves with it.
    myPos = object().localPosition();
    Sortorder = getComponent<engine::Sprite>()->sortOrder;
    engine::debugLog().write("myPos::" + engine::toString(myPos));
}

engine::Vec3 dg::fingerWorldPoint(const engine::PointerEvent& e) const {
    // The pointer only reaches a pressed object through the main camera, so it is there.
    const engine::Camera* camera = engine().mainCamera();
    if (!camera) return e.worldPosition;
    return camera->screenToWorldPoint({e.screenPosition.x, e.screenPosition.y, screenPoint.z});
}

// Only the alpha varies: 0.5 shows the cup half transparent while the bag is held, 0 makes it
// invisible again.
void dg::setCupHighlight(float alpha) const {
    engine::namedObject(engine().scene(), "teabagcup")->getComponent<engine::Sprite>()->setColor({1, 1, 1, alpha});
}

void dg::turnJugLid(float degrees) const {
    engine().tweens().rotateTo(
        *engine::namedObject(engine().scene(), "jugcap"),
        engine::TweenOptions{}.toZ(degrees).over(kLidSeconds).eased(engine::Ease::EaseOutBounce));
}

bool dg::holdsLidIngredient() const { return object().compareTag("milk") || object().compareTag("fruit"); }

void dg::onPointerDown(const engine::PointerEvent& e) {
    // Keeps the object from jumping to the finger: gripped at x 2.5 while standing at x 3, it gets
    // offset 0.5, so a finger at x 4 puts it at x 4.5.
    offset = object().position() - fingerWorldPoint(e);
    getComponent<engine::Sprite>()->sortOrder = kHeldSortOrder;
    engine().tweens().pause(object());

    if (cheersOnPress(engine())) playCheer(engine());
    if (sceneIs(engine(), "Food1") && object().compareTag("teabag")) setCupHighlight(kCupHighlightAlpha);
    if (sceneIs(engine(), "Food2") && holdsLidIngredient()) turnJugLid(kLidOpenDegrees);

    ActionDownEvent.raise();
}

void dg::onPointerDrag(const engine::PointerEvent& e) {
    object().setPosition(fingerWorldPoint(e) + offset);
    Pos = object().position();
    flag1 = 1;
    flag2 = 0;
    ActionMoveEvent.raise();
}

void dg::onPointerUp(const engine::PointerEvent&) {
    engine().input().setCursorVisible(true);
    getComponent<engine::Sprite>()->sortOrder = Sortorder;
    engine().tweens().resume(object());
    // Always home: a drop that counts has destroyed this handle before the finger lifts. A press during the hop
    // leaves it running, so the hop may pull a held object along until it ends.
    *m_homeHop = engine().tweens().localJump(object(), myPos, kHomeJumpPower, kHomeJumps, kHomeJumpSeconds);

    if (sceneIs(engine(), "Food1") && object().compareTag("teabag")) {
        setCupHighlight(0);
        TeaTriggerFlags::TrrigerhitingMouseUp = true;
    }
    // Same test as at the press, so the lid that was sent to 80 degrees turns back to 0.
    if (sceneIs(engine(), "Food2") && holdsLidIngredient()) turnJugLid(0);

    // Comes last, so a listener finds the sort order restored, the hop started and the tea flag
    // raised.
    ActionUpEvent.raise();
}

void removeDragHandle(engine::Object& object, float delaySeconds) {
    // Every one: a handle that came in with a scene file or a copy is no exception.
    for (dg* handle : object.findComponents<dg>()) {
        // The hop is killed now because the handle itself may live on for delaySeconds, and the
        // hop would go on pulling the object meanwhile.
        handle->stopHomeHop();
        engine::Engine::current().scene().destroy(*handle, delaySeconds);
    }
}

void removeDragHandleAndCollider(engine::Object& object) {
    removeDragHandle(object);
    // An object without a box collider just loses its handle.
    if (auto* box = object.findComponent<engine::BoxCollider>()) engine::Engine::current().scene().destroy(*box);
}

TB_REGISTER(dg)

}  // namespace game
