#pragma once

#include <deque>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class Engine;
struct PointerEvent;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// This frame's touches, mouse and back key. Backends queue raw events at any
// time; beginFrame turns them into the frame's state. A press and its release
// never fall into the same frame, so every press is seen.
//
// The mouse stands for the first finger when there is no real mouse press,
// as on a phone, so pointer presses work with touches too.
class Input {
public:
    // Raw events from a backend or a replay. Positions in screen pixels.
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position, bool cancelled = false);
    void mouseDown(Vec2 position);
    void mouseMove(Vec2 position);
    void mouseUp(Vec2 position);
    void backKey();
    // While something else takes the screen (a video), its input gets what
    // the backend queues here, in order.
    void forwardQueuedTo(Input& other);
    // Lifts every finger and the mouse, as cancelled touches, so that no
    // press is left hanging after the screen was taken away.
    void cancelHeldPointers();

    // screenSize: the drawn game area. A press that starts outside it (in the
    // bars around a picture of another shape) goes nowhere.
    void beginFrame(Vec2 screenSize);
    // Press, drag and release on the topmost collider under the pointer,
    // through the main camera.
    void dispatchPointer(Engine& engine);

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& touch(int index) const { return m_touches[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& touches() const { return m_touches; }
    bool multiTouchEnabled() const { return m_multiTouch; }
    void setMultiTouchEnabled(bool enabled) { m_multiTouch = enabled; }

    // Button 0 only: the primary button or the first finger.
    bool mouseButtonDown() const { return m_mouseDownThisFrame; }
    bool mouseButton() const { return m_mouseHeld; }
    bool mouseButtonUp() const { return m_mouseUpThisFrame; }
    Vec2 mousePosition() const { return m_mousePosition; }

    // The press of this finger (-1: the mouse) was taken over by a scroll:
    // buttons it went down on let it go without a tap.
    bool pressScrolls(int fingerId) const { return m_pressScrolls && (fingerId == -1 || fingerId == m_pressFinger); }
    // How far, in pixels, a press may move before it can become a scroll.
    float scrollSlop(Vec2 screenSize) const { return screenSize.y * kScrollSlopShare; }

    bool backKeyDown() const { return m_backThisFrame; }

    bool cursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool visible) { m_cursorVisible = visible; }

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp, Back };
    struct Event {
        Kind kind;
        int fingerId;
        Vec2 position;
    };

    void apply(const Event& event, Vec2 screenSize);
    // Hands the press to a scroller under the press point once it has moved past the slop.
    void scrollWhenMovedOn(Engine& engine, const PointerEvent& event);

    // About 3 mm on a phone held sideways: a child's tap wobbles less, a swipe goes further.
    static constexpr float kScrollSlopShare = 0.04f;

    std::deque<Event> m_queue;
    std::vector<Touch> m_touches;
    bool m_multiTouch = true;
    bool m_realMouseHeld = false;
    bool m_mouseHeld = false;
    bool m_mouseDownThisFrame = false;
    bool m_mouseUpThisFrame = false;
    bool m_backThisFrame = false;
    bool m_cursorVisible = true;
    int m_mouseFinger = -1;  // the finger the mouse stands for, -1 none
    Vec2 m_mousePosition;
    Id m_pressed;
    // The pressed object's components that saw the press.
    std::vector<Id> m_pressHolders;
    Vec2 m_pressAt;
    int m_pressFinger = -1;
    bool m_pressScrolls = false;
};

}  // namespace engine
