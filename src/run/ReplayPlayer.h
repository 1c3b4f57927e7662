#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "run/ReplayScript.h"
#include "run/RunLimits.h"
#include "platform/core/Math.h"

namespace engine {
class Engine;
class Scene;
}

namespace headless {

// Plays a script on finger 0, through the engine's input queue like a real
// touch. Call feed between frames with the run time reached so far: it queues
// the input of everything due by then, in time order, and the next frame
// reads it. Each action writes one "replay: ..." line to the debug log.
// One finger: an action that puts it down while it is held lifts it first;
// a move takes the held finger somewhere else and keeps it down.
class ReplayPlayer {
public:
    // maxDumpLines: what its dump actions may log in all (RunLimits.h).
    explicit ReplayPlayer(ReplayScript script, std::size_t maxDumpLines = kMaxReplayDumpLines)
        : m_script(std::move(script)), m_maxDumpLines(maxDumpLines) {}

    void feed(engine::Engine& engine, double now);
    // For a script written as the game goes: the action may not be due
    // before the last one.
    void append(ReplayAction action) { m_script.actions.push_back(std::move(action)); }

private:
    enum class Gesture { None, Tap, Press, Drag, Move };
    struct Aim {
        engine::Vec3 world;
        engine::Vec2 screen;
    };

    void start(engine::Engine& engine, const ReplayAction& action);
    // Finishes the house video that shows, or taps its close or skip button.
    void playVideoStep(engine::Engine& engine, const ReplayAction& action);
    // The finger goes down at screen, for a tap, drag or press as action says.
    void putDown(engine::Engine& engine, const ReplayAction& action, engine::Vec2 screen);
    void startMove(engine::Engine& engine, const ReplayAction& action);
    std::optional<Aim> aim(engine::Engine& engine, const ReplayAction& action, const ReplayTarget& target) const;
    double gestureEnd() const;
    void finishGesture(engine::Engine& engine);
    void lift(engine::Engine& engine);
    // One finger: an action that puts it down lifts it first, and says so.
    void liftIfDown(engine::Engine& engine, const ReplayAction& action);
    void moveTo(engine::Engine& engine, engine::Vec2 position);

    void logDump(const engine::Scene& scene, const ReplayAction& action);

    ReplayScript m_script;
    std::size_t m_next = 0;
    std::size_t m_maxDumpLines;
    std::size_t m_dumpLines = 0;
    Gesture m_gesture = Gesture::None;
    engine::Vec2 m_position;  // screen pixels
    // The running tap, drag or move.
    double m_startedAt = 0;
    double m_endsAt = 0;
    engine::Vec2 m_from, m_to;
    bool m_startedThisFeed = false;
};

}  // namespace headless
