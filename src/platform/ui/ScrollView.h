#pragma once

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/FreshOnCopy.h"

namespace engine {

// Drag-to-scroll over a content object, as a phone's list does it: the
// content follows the pointer by the world distance it is dragged, glides on
// after release and slows down, and never leaves its bounds (clamped edges).
//
// The view is the rectangle of viewSize centred on this object's position;
// the content is the rectangle of contentSize whose lower-left corner lies at
// contentMin from the content object's position (world units, scale ignored).
// Normalized position 0 shows the content's left (bottom) edge at the view's
// left (bottom) edge, 1 its right (top) edge at the view's right (top) edge;
// a content smaller than the view stays at 0.
//
// Drags reach the view through a BoxCollider on this object covering the
// view; the scene puts it behind the content's own colliders so that taps on
// them still reach them, and a swipe that starts on one of them (further
// than the input's slop) is handed over to the view, as phone lists do. Switching scrolling off, or disabling the
// component, ignores drags and stops the glide; the content stays where it
// is, so a tween may move it meanwhile. Runs on real time, like any user
// interface, so it scrolls while the game is paused too.
class ScrollView final : public ComponentOf<ScrollView> {
public:
    TB_TYPE(ScrollView)
    static void declare(ClassDecl<ScrollView>& d);

    ObjectRef content;
    bool horizontal = true;
    bool vertical = false;
    Vec2 viewSize = {10, 5};
    Vec2 contentSize = {10, 5};
    Vec2 contentMin;
    // Share of the glide speed left after one second; 0 stops at release.
    float decelerationRate = 0.135f;

    bool scrollingEnabled() const { return m_scrollingEnabled; }
    void setScrollingEnabled(bool enabled);
    Vec2 normalizedPosition() const;
    // Moves the content at once along the scrolling axes, each clamped to 0..1.
    void setNormalizedPosition(Vec2 position);
    // Sends the content gliding, as a flick does, so that it comes to rest
    // about distance (world units) further on, within its bounds; without a
    // glide (a rate of 0 or 1) it moves there at once.
    void glideBy(Vec2 distance);
    // The glide, in world units per second.
    Vec2 velocity() const { return m_motion->velocity; }
    bool dragging() const { return m_motion->dragging; }

    void start() override;
    void update() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    DragRole dragRole() const override { return m_scrollingEnabled && content ? DragRole::Scrolls : DragRole::None; }

private:
    struct Motion {
        bool dragging = false;
        Vec3 pressPoint;
        Vec3 contentAtPress;
        Vec3 lastContent;
        Vec2 velocity;
    };
    struct Range {
        Vec2 min, max;  // of the content object's world x and y
    };
    struct Held {
        bool x = false, y = false;  // the target lay beyond an edge
    };
    Range range() const;
    // Moves the content towards target along the scrolling axes, within bounds.
    Held moveContent(Vec3 target);
    void halt();
    void reportMissingContent() const;

    bool m_scrollingEnabled = true;
    FreshOnCopy<Motion> m_motion;
};

}  // namespace engine
