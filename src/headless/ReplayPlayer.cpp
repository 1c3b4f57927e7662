/*
 * Turns a timed script into touch and back-key input, one frame at a time. feed first works off
 * everything due by the frame's time, ending the running gesture or starting the next action,
 * whichever comes first, and then moves a running drag along its line. The state kept between
 * frames is the gesture, its start and end times and the finger's last position; start, lift and
 * moveTo keep these in step with what the engine was told.
 */
#include "headless/ReplayPlayer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "headless/TargetResolver.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"

namespace headless {

namespace {

// Frame times are sums of floating steps; an action at 1.0 belongs to the frame at 0.99999999.
constexpr double kTimeSlack = 1e-9;
constexpr int kFinger = 0;

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, double t) {
    const auto f = static_cast<float>(t);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

std::optional<engine::Vec2> resolve(engine::Engine& engine, const ReplayTarget& target) {
    const auto point = TargetResolver(engine).screenPoint(target);
    if (!point) {
        const char* why = engine.mainCamera() ? "" : " (no main camera)";
        engine::debugLog().write("replay: no target \"" + target.text + "\"" + why);
    }
    return point;
}

}  // namespace

// Only a tap or a drag ends by itself. A press, or no gesture at all, gives infinity, so feed
// never finds it due and a press lasts until a release or another touch action.
double ReplayPlayer::gestureEnd() const {
    return m_gesture == Gesture::Tap || m_gesture == Gesture::Drag ? m_endsAt
                                                                   : std::numeric_limits<double>::infinity();
}

void ReplayPlayer::feed(engine::Engine& engine, double now) {
    m_startedThisFrame = false;
    const double until = now + kTimeSlack;
    while (true) {
        const double gestureDue = gestureEnd();
        const bool actionDue = m_next < m_script.actions.size() && m_script.actions[m_next].time <= until;
        // On a tie the running gesture ends first: a tap that ends at 2.0 lifts before an action
        // at 2.0 starts, so the finger is free for it.
        if (gestureDue <= until && (!actionDue || gestureDue <= m_script.actions[m_next].time)) {
            finishGesture(engine);
        } else if (actionDue) {
            start(engine, m_script.actions[m_next++]);
        } else {
            break;
        }
    }
    // A drag moves once a frame, from the frame after it went down.
    if (m_gesture == Gesture::Drag && !m_startedThisFrame) {
        // A drag due by now was finished in the loop, so the divisor is above zero here even for
        // scripts with zero durations. A drag from 1.0 lasting 0.5 is halfway at 1.25.
        const double t = std::clamp((now - m_startedAt) / (m_endsAt - m_startedAt), 0.0, 1.0);
        moveTo(engine, lerp(m_from, m_to, t));
    }
}

void ReplayPlayer::start(engine::Engine& engine, const ReplayAction& action) {
    using Kind = ReplayAction::Kind;
    switch (action.kind) {
        case Kind::Back: engine.input().backKey(); return;
        case Kind::Release:
            if (m_gesture == Gesture::None) {
                engine::debugLog().write("replay: release with no finger down");
                return;
            }
            lift(engine);
            return;
        case Kind::Tap:
        case Kind::Press:
        case Kind::Drag: break;
    }
    // Both ends are resolved before any input is sent. An action whose target isn't found is
    // dropped, not retried, and a finger already down stays as it was.
    const auto from = resolve(engine, action.target);
    if (!from) return;
    std::optional<engine::Vec2> to;
    if (action.kind == Kind::Drag) {
        to = resolve(engine, action.to);
        if (!to) return;
    }
    if (m_gesture != Gesture::None) {
        engine::debugLog().write("replay: finger still down, lifted first");
        lift(engine);
    }
    engine.input().touchDown(kFinger, *from);
    m_position = *from;
    // Timed from the script, not from the frame, so long frames don't push the gesture's end back.
    m_startedAt = action.time;
    m_startedThisFrame = true;
    switch (action.kind) {
        case Kind::Tap:
            m_gesture = Gesture::Tap;
            m_endsAt = action.time + kTapHoldSeconds;
            break;
        case Kind::Drag:
            m_gesture = Gesture::Drag;
            m_endsAt = action.time + action.duration;
            m_from = *from;
            m_to = *to;
            break;
        default: m_gesture = Gesture::Press; break;
    }
}

void ReplayPlayer::finishGesture(engine::Engine& engine) {
    // The last frame rarely falls exactly on the end time, so the finger is put on the target
    // before it lifts.
    if (m_gesture == Gesture::Drag) moveTo(engine, m_to);
    lift(engine);
}

void ReplayPlayer::lift(engine::Engine& engine) {
    engine.input().touchUp(kFinger, m_position);
    m_gesture = Gesture::None;
}

void ReplayPlayer::moveTo(engine::Engine& engine, engine::Vec2 position) {
    engine.input().touchMove(kFinger, position);
    m_position = position;
}

}  // namespace headless
