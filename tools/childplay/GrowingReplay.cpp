/*
 * Turns each action into a timed script line and parses that same line back for the player, so
 * what is played and what is kept as text come from the same characters.
 */
#include "childplay/GrowingReplay.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace childplay {

std::string pointText(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f", static_cast<double>(x), static_cast<double>(y));
    return text;
}

// The 1e-6 absorbs rounding noise: 1.2344 becomes 1.235, while 1.2000000001 stays 1.200.
double GrowingReplay::add(double now, const std::string& action) {
    // Whole milliseconds, so that the written time is the time played.
    const double at = std::ceil(now * 1000.0 - 1e-6) / 1000.0;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", at);
    const std::string line = std::string(time) + " " + action + "\n";
    headless::ReplayParse parsed = headless::parseReplayScript(line, "child play");
    // A line that does not parse to exactly one action throws before the player, the text or the
    // copy changes.
    if (!parsed.ok() || parsed.script.actions.size() != 1) throw std::logic_error("bad child play line: " + line);
    const headless::ReplayAction& added = parsed.script.actions.front();
    if (added.endTime() > m_busyUntil) m_busyUntil = added.endTime();
    m_player.append(added);
    m_text += line;
    if (m_copy) {
        std::fputs(line.c_str(), m_copy);
        std::fflush(m_copy);
    }
    return at;
}

}  // namespace childplay
