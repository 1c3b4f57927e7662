#pragma once

#include "frame/Event.h"
#include "platform/render/FreshOnCopy.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenSystem.h"

namespace game {

// The drag handle: makes its object draggable by touch. Held, the object
// follows the finger, drawn above the scene, with its property tweens paused;
// let go, it hops back to where it stood when the handle started, whatever
// happened meanwhile. Drop targets end a drag that counts by destroying the
// handle before the finger lifts; from then on nothing here touches the
// object (its sort order stays at the held value and its tweens stay paused).
//
// Press and release add a few scene touches: a cheer in the hall and the
// levels, the cup highlight for the tea bag in "Food1", the jug lid for the
// milk and the fruit in "Food2".
//
// The tea level's release flag: letting go of a "teabag" in "Food1" raises
// Food1Trrigerhiting's MouseUp, right after the cup highlight goes off. No
// release raises Food1TrayHit's MouseUp, so the tray trigger's wait never
// ends and Food1Trrigerhiting alone takes the ready cup. Raising the tray's
// flag on release would be worse: the same release hops the cup back home,
// undoing the place the tray trigger gives it.
//
// The handle needs a box collider and brings one when its object has none,
// as soon as it wakes (at once when added to an active object). An object
// carries one handle at most: adding a second gives back the first.
class dg final : public engine::BehaviourOf<dg> {
public:
    TB_TYPE(dg)
    static void declare(engine::ClassDecl<dg>& d);

    // Above everything else in the scene while held.
    static constexpr int kHeldSortOrder = 50;
    // The hop home on release.
    static constexpr float kHomeJumpPower = 2;
    static constexpr int kHomeJumps = 1;
    static constexpr float kHomeJumpSeconds = 0.8f;
    // The tea cup shows where the bag goes while the bag is held.
    static constexpr float kCupHighlightAlpha = 0.5f;
    // The jug lid opens while milk or fruit is held.
    static constexpr float kLidOpenDegrees = 80;
    static constexpr float kLidSeconds = 1;

    void awake() override;
    void start() override;
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    // The held object follows the finger: a drag from it never scrolls the scene.
    engine::DragRole dragRole() const override { return engine::DragRole::Follows; }

    // Ends the hop home at once, where it stands: a drop target that places
    // the object during the hop must not see it pulled away again.
    void stopHomeHop() { m_homeHop->kill(); }

private:
    // Through the main camera at the depth of screenPoint.
    engine::Vec3 fingerWorldPoint(const engine::PointerEvent& e) const;
    void setCupHighlight(float alpha) const;
    void turnJugLid(float degrees) const;
    bool holdsLidIngredient() const;

    // Never set, so the finger's point is always taken at depth 0: dragging
    // needs an orthographic main camera.
    engine::Vec3 screenPoint;
    // Grip point: the object's position minus the finger's point at the press.
    engine::Vec3 offset;
    engine::FreshOnCopy<engine::TweenRef> m_homeHop;

public:
    // Raised at the end of the press, of every drag step and of the release.
    Event<dg> ActionDownEvent;
    Event<dg> ActionMoveEvent;
    Event<dg> ActionUpEvent;

    // Home: the local position when the handle started.
    engine::Vec3 myPos;
    // The sprite's sort order when the handle started, put back on release.
    int Sortorder = 0;

private:
    // Drag-step bookkeeping; nothing reads it.
    int flag1 = 0;
    int flag2 = 0;
    [[maybe_unused]] int flagb = 0;

public:
    // Where the last drag step put the object; nothing reads it.
    engine::Vec3 Pos;
};

// Takes an object out of the player's hand: its hop home stops at once and
// its drag handle goes (after the delay, or at the end of the frame), so a
// finger still on it neither moves it nor sends it home. Nothing happens when
// it has no handle.
void removeDragHandle(engine::Object& object, float delaySeconds = 0);
// Its box collider goes too, so it can land nowhere again.
void removeDragHandleAndCollider(engine::Object& object);

}  // namespace game
