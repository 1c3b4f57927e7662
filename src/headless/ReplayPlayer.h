#pragma once

#include <cstddef>
#include <string_view>

#include "headless/ReplayScript.h"
#include "platform/core/Math.h"

namespace engine {
class Engine;
}

namespace headless {

// Plays a script on finger 0. Call feed before each step with the time the
// step reaches; it queues the input of everything due by then, in time order.
// One finger: an action that puts it down while it is held lifts it first.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayScript script) : m_script(std::move(script)) {}

    void feed(engine::Engine& engine, double now);
    bool finished() const { return m_next >= m_script.actions.size() && m_gesture == Gesture::None; }
    bool fingerDown() const { return m_gesture != Gesture::None; }

private:
    enum class Gesture { None, Tap, Press, Drag };

    void start(engine::Engine& engine, const ReplayAction& action);
    double gestureEnd() const;
    void finishGesture(engine::Engine& engine);
    void lift(engine::Engine& engine);
    void moveTo(engine::Engine& engine, engine::Vec2 position);

    ReplayScript m_script;
    std::size_t m_next = 0;
    Gesture m_gesture = Gesture::None;
    engine::Vec2 m_position;
    // The running tap or drag.
    double m_startedAt = 0;
    double m_endsAt = 0;
    engine::Vec2 m_from, m_to;
    bool m_startedThisFrame = false;
};

}  // namespace headless
