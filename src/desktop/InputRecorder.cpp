#include "desktop/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

std::string threeDecimals(double value) {
    // Never "-0.000": the text is compared when scripts are checked.
    if (std::fabs(value) < 0.0005) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The shortest hold a drag line can say; a replay lifts it one frame later,
// as the engine's input does with a press and release seen together.
constexpr double kShortestDrag = 0.001;

double scriptSeconds(double runTime) {
    // The small lift keeps 0.49999999999999994 (30 steps of 1/60) at 0.500.
    return std::floor(runTime * 1000 + 5e-7) / 1000;
}

}  // namespace

std::string scriptTime(double runTime) { return threeDecimals(scriptSeconds(runTime)); }

std::string scriptPoint(engine::Vec2 world) { return threeDecimals(world.x) + "," + threeDecimals(world.y); }

InputRecorder::InputRecorder(std::ostream& out, std::string_view comment) : m_out(out) {
    std::size_t start = 0;
    while (!comment.empty() && start <= comment.size()) {
        const std::size_t end = comment.find('\n', start);
        write("# " + std::string(comment.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void InputRecorder::write(const std::string& line) {
    m_out << line << '\n';
    m_out.flush();
}

void InputRecorder::writeHeld(const Held& held, double releaseTime, const std::string* dragTo) {
    if (dragTo) {
        // Held over the rounded times, so that the replay lifts in the same frame.
        const double over = std::max(scriptSeconds(releaseTime) - scriptSeconds(held.time), kShortestDrag);
        write(scriptTime(held.time) + " drag " + held.point + " to " + *dragTo + " over " + threeDecimals(over));
        for (const auto& line : held.meanwhile) write(line);
        return;
    }
    write(scriptTime(held.time) + " press " + held.point);
    for (const auto& line : held.meanwhile) write(line);
    write(scriptTime(releaseTime) + " release");
}

void InputRecorder::press(double runTime, engine::Vec2 world) {
    // One pointer: a second press cannot come before a release, but be safe.
    finish(runTime);
    m_held = Held{runTime, scriptPoint(world), {}};
}

void InputRecorder::release(double runTime, engine::Vec2 world) {
    if (!m_held) return;
    const Held held = std::move(*m_held);
    m_held.reset();
    const std::string point = scriptPoint(world);
    writeHeld(held, runTime, point == held.point ? nullptr : &point);
}

void InputRecorder::back(double runTime) {
    std::string line = scriptTime(runTime) + " back";
    if (m_held)
        m_held->meanwhile.push_back(std::move(line));
    else
        write(line);
}

void InputRecorder::finish(double runTime) {
    if (!m_held) return;
    const Held held = std::move(*m_held);
    m_held.reset();
    writeHeld(held, runTime, nullptr);
}

}  // namespace desktop
