#pragma once

#include <cstdio>
#include <string>

#include "run/ReplayPlayer.h"

namespace childplay {

// A replay script written while the game runs: each line is fed to the
// player as it is added and kept as text, so a run can be played again by
// the game binary exactly as it went.
class GrowingReplay {
public:
    GrowingReplay() : m_player(headless::ReplayScript{}) {}
    // Each line is also written to this file as it is added, so that a run
    // that crashes leaves its replay behind.
    void copyTo(std::FILE* file) { m_copy = file; }

    // One action, as a script line without its time (say "tap 1.250,-2.000"),
    // due at the first millisecond at or after now. Returns that time.
    double add(double now, const std::string& action);
    // The finger's gestures added so far are over by then.
    double busyUntil() const { return m_busyUntil; }

    headless::ReplayPlayer& player() { return m_player; }
    const std::string& text() const { return m_text; }

private:
    headless::ReplayPlayer m_player;
    std::string m_text;
    double m_busyUntil = 0;
    std::FILE* m_copy = nullptr;
};

// A world point as a script target: to the millisecond, so the text says
// exactly where.
std::string pointText(float x, float y);

}  // namespace childplay
