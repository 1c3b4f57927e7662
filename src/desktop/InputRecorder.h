#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace desktop {

// Writes what a player does as a replay script (docs/REPLAY.md): one pointer
// (the one that drives the game's mouse) and the back key, at run-time
// seconds, with world points. A press released where it went down becomes
// press and release lines; one released elsewhere a drag from the one point
// to the other over the time it was held. Each line is written and flushed
// once it is complete, in time order, so a session that dies keeps its input.
class InputRecorder {
public:
    // comment goes on top of the script, each of its lines after "# ".
    InputRecorder(std::ostream& out, std::string_view comment);

    void press(double runTime, engine::Vec2 world);
    void release(double runTime, engine::Vec2 world);
    void back(double runTime);
    // Lifts a pointer still down when the session ends.
    void finish(double runTime);

private:
    struct Held {
        double time;
        std::string point;
        // Lines that came while the pointer was down, written after its first line.
        std::vector<std::string> meanwhile;
    };
    void write(const std::string& line);
    // The held pointer's lines: press and release, or a drag when dragTo is given.
    void writeHeld(const Held& held, double releaseTime, const std::string* dragTo);

    std::ostream& m_out;
    std::optional<Held> m_held;
};

// Times as a script line starts with them: milliseconds, rounded down so that
// the runner reaches each action in the frame that saw it.
std::string scriptTime(double runTime);
// "x,y" with three decimals.
std::string scriptPoint(engine::Vec2 world);

}  // namespace desktop
