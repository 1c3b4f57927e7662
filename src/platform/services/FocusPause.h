#pragma once

namespace engine {

class Engine;

// Pauses the game and its sound while the window or page is away (focus lost, app in
// the background) and puts both back on return. A game that had paused
// itself before stays paused.
class FocusPause {
public:
    void lose(Engine& engine);
    void regain(Engine& engine);
    bool away() const { return m_away; }

private:
    bool m_away = false;
    bool m_pausedBefore = false;
};

}  // namespace engine
