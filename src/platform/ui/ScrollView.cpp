/*
 * Moves a content object within a view rectangle by drag, glide or direct placement. All three end
 * in moveContent, which clamps the target to a range worked out afresh from the current positions
 * and sizes. The pointer handlers share one motion record with update: a press sets the anchors,
 * drags place the content and track its speed, and release leaves that speed for update to spend
 * as a glide.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Object.h"

namespace engine {

namespace {

// Below this speed (world units per second) a glide has come to rest.
constexpr float kRestSpeed = 0.01f;
// How fast the tracked drag speed follows the pointer's, per second.
constexpr float kVelocityFollow = 10;

// The content position range on one axis; a content smaller than the view
// sits with its low edge on the view's.
void axisRange(float viewCentre, float viewSize, float contentSize, float contentMin, float& low, float& high) {
    const float viewLow = viewCentre - viewSize / 2;
    // With a view of 10 centred on 0, a content of 30 and contentMin 0, high is -5 and low is -25.
    // The min below keeps low from passing high for a small content, which std::clamp in
    // moveContent requires.
    high = viewLow - contentMin;
    low = std::min(high, viewLow + viewSize - contentSize - contentMin);
}

// Runs backwards, as the content moves left or down while the view advances: in a range of -25 to
// -5, position -15 gives 0.5. An empty range gives 0 instead of dividing by zero.
float normalizedOn(float position, float low, float high) { return high > low ? (high - position) / (high - low) : 0; }

}  // namespace

void ScrollView::declare(ClassDecl<ScrollView>& d) {
    d.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("viewSize", &ScrollView::viewSize)
        .field("contentSize", &ScrollView::contentSize)
        .field("contentMin", &ScrollView::contentMin)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("scrollingEnabled", &ScrollView::m_scrollingEnabled);
}

TB_REGISTER(ScrollView)

void ScrollView::reportMissingContent() const {
    reportMissing(content.label() ? content.label() : "scroll view content");
}

void ScrollView::start() {
    if (!content) reportMissingContent();
}

ScrollView::Range ScrollView::range() const {
    const Vec3 centre = object().position();
    Range r;
    axisRange(centre.x, viewSize.x, contentSize.x, contentMin.x, r.min.x, r.max.x);
    axisRange(centre.y, viewSize.y, contentSize.y, contentMin.y, r.min.y, r.max.y);
    return r;
}

ScrollView::Held ScrollView::moveContent(Vec3 target) {
    Object* moved = content.get();
    if (!moved) return {};
    const Range r = range();
    const Vec3 at = moved->position();
    Vec3 to = at;
    if (horizontal) to.x = std::clamp(target.x, r.min.x, r.max.x);
    if (vertical) to.y = std::clamp(target.y, r.min.y, r.max.y);
    if (!(to == at)) moved->setPosition(to);
    // An axis is held when clamping changed its target; one that does not scroll is never held.
    return {horizontal && to.x != target.x, vertical && to.y != target.y};
}

void ScrollView::halt() {
    m_motion->dragging = false;
    m_motion->velocity = {};
}

void ScrollView::setScrollingEnabled(bool enabled) {
    m_scrollingEnabled = enabled;
    if (!enabled) halt();
}

void ScrollView::onDisable() { halt(); }

Vec2 ScrollView::normalizedPosition() const {
    const Object* shown = content.get();
    if (!shown) return {};
    const Range r = range();
    const Vec3 at = shown->position();
    return {normalizedOn(at.x, r.min.x, r.max.x), normalizedOn(at.y, r.min.y, r.max.y)};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    Object* moved = content.get();
    if (!moved) {
        reportMissingContent();
        return;
    }
    const Range r = range();
    Vec3 target = moved->position();
    target.x = r.max.x - std::clamp(position.x, 0.0f, 1.0f) * (r.max.x - r.min.x);
    target.y = r.max.y - std::clamp(position.y, 0.0f, 1.0f) * (r.max.y - r.min.y);
    moveContent(target);
    // Without this a running glide would carry the content on from the new place at the next
    // update.
    m_motion->velocity = {};
}

void ScrollView::glideBy(Vec2 distance) {
    Object* moved = content.get();
    if (!m_scrollingEnabled || !moved) return;
    const float rate = std::clamp(decelerationRate, 0.0f, 1.0f);
    if (rate <= 0 || rate >= 1) {
        moveContent(moved->position() + Vec3{horizontal ? distance.x : 0, vertical ? distance.y : 0, 0});
        m_motion->velocity = {};
        return;
    }
    // Each frame keeps k = rate^dt of the speed and then moves: v dt k / (1 - k) in all, which is
    // v / -ln(rate) for short frames. The frame just run stands for the ones to come.
    const float dt = engine().time().unscaledDeltaTime;
    const float keep = std::pow(rate, dt);
    // With rate 0.25 and dt 0.5, keep is 0.5 and perDistance 2, so a distance of 3 starts at speed
    // 6 and update moves 1.5, 0.75 and so on towards 3. At dt 0 the quotient would be 0 / 0, hence
    // the limit.
    const float perDistance = dt > 0 ? (1 - keep) / (keep * dt) : -std::log(rate);
    m_motion->velocity = {horizontal ? distance.x * perDistance : 0, vertical ? distance.y * perDistance : 0};
}

void ScrollView::onPointerDown(const PointerEvent& e) {
    const Object* moved = content.get();
    if (!m_scrollingEnabled || !moved) return;
    Motion& m = *m_motion;
    m.dragging = true;
    m.pressPoint = e.worldPosition;
    m.contentAtPress = m.lastContent = moved->position();
    m.velocity = {};
}

void ScrollView::onPointerDrag(const PointerEvent& e) {
    Motion& m = *m_motion;
    if (!m.dragging || !content) return;
    // Measured from the press, so a pointer that went past an edge must come back as far before
    // the content moves again.
    moveContent(m.contentAtPress + (e.worldPosition - m.pressPoint));
    const Vec3 now = content->position();
    const float dt = engine().time().unscaledDeltaTime;
    if (dt > 0) {
        // A frame of 0.02 s takes over a fifth of the difference; the cap stops frames longer than
        // 0.1 s from overshooting.
        const float follow = std::min(dt * kVelocityFollow, 1.0f);
        // Taken from the content's real movement, so pushing against an edge lets the tracked
        // speed sink towards zero.
        const Vec3 moved = (now - m.lastContent) / dt;
        m.velocity.x += (moved.x - m.velocity.x) * follow;
        m.velocity.y += (moved.y - m.velocity.y) * follow;
    }
    m.lastContent = now;
}

void ScrollView::onPointerUp(const PointerEvent&) { m_motion->dragging = false; }

void ScrollView::update() {
    Motion& m = *m_motion;
    if (m.dragging || !m_scrollingEnabled || !content) return;
    if (std::hypot(m.velocity.x, m.velocity.y) < kRestSpeed) {
        m.velocity = {};
        return;
    }
    const float dt = engine().time().unscaledDeltaTime;
    const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // The speed drops before the move, the order glideBy's sum counts on.
    m.velocity.x *= keep;
    m.velocity.y *= keep;
    const Held held = moveContent(content->position() + Vec3{m.velocity.x * dt, m.velocity.y * dt, 0});
    // Only the axis that met its edge stops; the other glides on.
    if (held.x || !horizontal) m.velocity.x = 0;
    if (held.y || !vertical) m.velocity.y = 0;
}

}  // namespace engine
