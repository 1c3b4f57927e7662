/*
 * Switches the engine's pause and the audio backend's together, with m_away making a repeated lose
 * or regain do nothing.
 */
#include "platform/services/FocusPause.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"

namespace engine {

void FocusPause::lose(Engine& engine) {
    if (m_away) return;
    m_away = true;
    // Read before the pause below, so regain restores the game's own state.
    m_pausedBefore = engine.time().paused;
    engine.setPaused(true);
    engine.audio().backend().setPaused(true);
}

void FocusPause::regain(Engine& engine) {
    if (!m_away) return;
    m_away = false;
    engine.setPaused(m_pausedBefore);
    engine.audio().backend().setPaused(false);
}

}  // namespace engine
