#pragma once

namespace engine {
class Engine;
}

namespace desktop {

// Pauses the game and its sound while the window is away (focus lost, app in
// the background) and puts both back on return. A game that had paused
// itself before stays paused.
class FocusPause {
public:
    void lose(engine::Engine& engine);
    void regain(engine::Engine& engine);
    bool away() const { return m_away; }

private:
    bool m_away = false;
    bool m_pausedBefore = false;
};

}  // namespace desktop
