/*
 * Queues raw pointer and back-key events, turns them once a frame into touch, mouse and back
 * state, and sends the mouse's press, drag and release to components in the scene. beginFrame
 * clears the last frame's flags and applies events in order, stopping early where one has to wait.
 * dispatchPointer reads the flags this leaves, so it has to run after beginFrame in the same
 * frame. The pressed object is kept as an id and looked up again each time, since it may be gone
 * by then.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

void Input::touchDown(int fingerId, Vec2 position) { m_queue.push_back({Kind::TouchDown, fingerId, position}); }
void Input::touchMove(int fingerId, Vec2 position) { m_queue.push_back({Kind::TouchMove, fingerId, position}); }
void Input::touchUp(int fingerId, Vec2 position, bool cancelled) {
    m_queue.push_back({cancelled ? Kind::TouchCancel : Kind::TouchUp, fingerId, position});
}
void Input::mouseDown(Vec2 position) { m_queue.push_back({Kind::MouseDown, -1, position}); }
void Input::mouseMove(Vec2 position) { m_queue.push_back({Kind::MouseMove, -1, position}); }
void Input::mouseUp(Vec2 position) { m_queue.push_back({Kind::MouseUp, -1, position}); }
void Input::backKey() { m_queue.push_back({Kind::Back, 0, {}}); }

void Input::forwardQueuedTo(Input& other) {
    for (const Event& e : m_queue) other.m_queue.push_back(e);
    m_queue.clear();
}

// The lifts are queued, not applied, so m_touches does not change under the loop and the flags
// follow at the next beginFrame.
void Input::cancelHeldPointers() {
    for (const Touch& t : m_touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) touchUp(t.fingerId, t.position, true);
    if (m_realMouseHeld) mouseUp(m_mousePosition);
}

void Input::beginFrame(Vec2 screenSize) {
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_touches) t.phase = TouchPhase::Stationary;
    m_mouseDownThisFrame = m_mouseUpThisFrame = m_backThisFrame = false;

    // If finger 3 goes down and up between two frames, the down is applied as Began, the up stops
    // the loop, and the next frame starts with it. Events behind it wait too, which keeps the
    // order.
    while (!m_queue.empty()) {
        const Event& e = m_queue.front();
        const auto touch = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        const bool touchEvent = e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp ||
                                e.kind == Kind::TouchCancel;
        // Keep the rest for the next frame rather than lose a press or a release.
        if (touchEvent && touch != m_touches.end() &&
            (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) &&
            e.kind != Kind::TouchMove)
            break;
        if ((e.kind == Kind::MouseUp && m_mouseDownThisFrame) || (e.kind == Kind::MouseDown && m_mouseUpThisFrame)) break;
        apply(e, screenSize);
        m_queue.pop_front();
    }
}

namespace {

bool onScreen(Vec2 p, Vec2 size) { return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y; }

}  // namespace

void Input::apply(const Event& e, Vec2 screenSize) {
    auto touch = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.kind) {
        case Kind::TouchDown:
            // Its move and lift find no touch and go nowhere too.
            if (touch != m_touches.end() || !onScreen(e.position, screenSize)) break;
            m_touches.push_back({e.fingerId, e.position, TouchPhase::Began});
            // The first finger down becomes the mouse; a second one is a touch and nothing more.
            // When the mouse finger lifts, fingers still down do not take over; the next new press
            // does.
            if (!m_mouseHeld) {
                m_mouseFinger = e.fingerId;
                m_mouseHeld = m_mouseDownThisFrame = true;
                m_mousePosition = e.position;
            }
            break;
        case Kind::TouchMove:
            if (touch == m_touches.end()) break;
            touch->position = e.position;
            // Began, Ended and Canceled outlast a move in the same frame, so a press or lift can
            // still be read from the phase.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            if (e.fingerId == m_mouseFinger) m_mousePosition = e.position;
            break;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (touch == m_touches.end()) break;
            touch->position = e.position;
            touch->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (e.fingerId == m_mouseFinger) {
                m_mousePosition = e.position;
                m_mouseHeld = false;
                m_mouseUpThisFrame = true;
                m_mouseFinger = -1;
            }
            break;
        case Kind::MouseDown:
            // Dropped while a finger holds the mouse; m_realMouseHeld then stays false, so the
            // matching MouseUp is ignored and cannot end the finger's press.
            if (m_mouseHeld || !onScreen(e.position, screenSize)) break;
            m_realMouseHeld = m_mouseHeld = m_mouseDownThisFrame = true;
            m_mousePosition = e.position;
            break;
        case Kind::MouseMove:
            if (m_mouseFinger < 0) m_mousePosition = e.position;
            break;
        case Kind::MouseUp:
            if (!m_realMouseHeld) break;
            m_realMouseHeld = m_mouseHeld = false;
            m_mouseUpThisFrame = true;
            m_mousePosition = e.position;
            break;
        case Kind::Back: m_backThisFrame = true; break;
    }
}

namespace {

// The press goes to every component of the object and makes them its holders.
void sendPress(Object& target, const PointerEvent& event, std::vector<Id>& holders) {
    holders.clear();
    // Index and size are read afresh on each pass, as a hook may add components to the object it
    // is called on.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        holders.push_back(c->id());
        ContentContext::Scope scope(c->type().name, "onPointerDown");
        c->onPointerDown(event);
    }
}

// Only the components that saw the press see its drag and release: one that
// joins a held object (a drag handle offered under a resting finger) waits for
// the next press instead of taking the middle of this one.
template <class Hook>
void sendToHolders(Object& target, const std::vector<Id>& holders, const PointerEvent& event, const char* method,
                   Hook hook) {
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->isActiveAndEnabled() || std::find(holders.begin(), holders.end(), c->id()) == holders.end()) continue;
        ContentContext::Scope scope(c->type().name, method);
        hook(*c, event);
    }
}

bool playsRole(const Object& object, DragRole role) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && c->dragRole() == role) return true;
    return false;
}

}  // namespace

void Input::scrollWhenMovedOn(Engine& engine, const PointerEvent& event) {
    // Measured in a straight line from the press point: on a screen 1000 pixels high the slop is
    // 40, so 30 across and 20 down (about 36) is not yet a scroll.
    const float moved = std::hypot(m_mousePosition.x - m_pressAt.x, m_mousePosition.y - m_pressAt.y);
    if (m_pressScrolls || moved <= scrollSlop(engine.screenSize())) return;
    auto* pressed = static_cast<Object*>(slots().get(m_pressed));
    // Follows wins over Scrolls: an object that is itself dragged keeps the press however far it
    // goes.
    if (pressed && playsRole(*pressed, DragRole::Follows)) return;
    // A pressed object that scrolls has the press already, so the flag alone is set, with no
    // cancel and no second onPointerDown.
    if (pressed && playsRole(*pressed, DragRole::Scrolls)) {
        m_pressScrolls = true;
        return;
    }
    Camera* camera = engine.mainCamera();
    // Cast from where the press began, not where the finger is now. Hits come nearest first, so
    // the topmost scroller there gets it. The caller has checked that the camera exists.
    for (const RaycastHit& hit : engine.physics().raycastAll(camera->screenPointToRay(m_pressAt), 1e8f)) {
        if (hit.object == pressed || !playsRole(*hit.object, DragRole::Scrolls)) continue;
        m_pressScrolls = true;
        if (pressed) {
            sendToHolders(*pressed, m_pressHolders, event, "onPointerCancel",
                          [](Component& c, const PointerEvent& e) { c.onPointerCancel(e); });
        }
        // From here on: a scroll that starts under the finger, where it is now.
        m_pressed = hit.object->id();
        // Refills m_pressHolders, so the cancel above has to come first, and the drag that
        // dispatchPointer sends next in this frame reaches the scroller.
        sendPress(*hit.object, event, m_pressHolders);
        return;
    }
}

void Input::dispatchPointer(Engine& engine) {
    // No finger: nothing is pressed, so there is nobody to tell.
    if (!m_mouseDownThisFrame && !m_mouseHeld && !m_mouseUpThisFrame) return;
    Camera* camera = engine.mainCamera();
    if (!camera) {
        m_pressed = {};
        return;
    }
    PointerEvent event;
    event.fingerId = m_mouseFinger;
    event.screenPosition = m_mousePosition;
    event.worldPosition = camera->screenToWorldPoint({m_mousePosition.x, m_mousePosition.y, 0});

    if (m_mouseDownThisFrame) {
        RaycastHit hit;
        m_pressed = {};
        m_pressHolders.clear();
        m_pressAt = m_mousePosition;
        // Kept apart from m_mouseFinger, which apply sets back to -1 on the lift, so pressScrolls
        // still knows this finger in the release frame.
        m_pressFinger = m_mouseFinger;
        m_pressScrolls = false;
        if (engine.physics().raycast(camera->screenPointToRay(m_mousePosition), 1e8f, hit)) {
            m_pressed = hit.object->id();
            sendPress(*hit.object, event, m_pressHolders);
        }
    } else if (m_mouseHeld) {
        // May change m_pressed, so the object is looked up after it. A frame that holds both a
        // move and the lift skips this branch and goes straight to the release.
        scrollWhenMovedOn(engine, event);
        if (auto* pressed = static_cast<Object*>(slots().get(m_pressed)))
            sendToHolders(*pressed, m_pressHolders, event, "onPointerDrag",
                          [](Component& c, const PointerEvent& e) { c.onPointerDrag(e); });
    }
    // m_pressScrolls stays as it is until the next press, so a component can still ask
    // pressScrolls in its onPointerUp.
    if (m_mouseUpThisFrame) {
        if (auto* pressed = static_cast<Object*>(slots().get(m_pressed)))
            sendToHolders(*pressed, m_pressHolders, event, "onPointerUp",
                          [](Component& c, const PointerEvent& e) { c.onPointerUp(e); });
        m_pressed = {};
        m_pressHolders.clear();
    }
}

}  // namespace engine
