#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/Math.h"
#include "platform/input/FingerSlots.h"
#include "platform/render/GameArea.h"

namespace engine {
class Engine;
}

namespace desktop {

class InputRecorder;

// What an event asks of the window loop itself.
enum class WindowRequest { None, Quit, ToggleFullScreen, FocusLost, FocusGained };

// Turns SDL events into the engine's input: the left mouse button as the
// mouse, each real finger as a touch with a small id (0, 1, ... reused once
// lifted), Escape and the Android back key as the back key. Mouse events
// that SDL makes up from touches are dropped, so a finger counts once.
// With a recorder, the pointer that drives the game's mouse (the real mouse,
// or the first finger down while nothing else is) and the back key are
// written down with world points through the main camera.
class InputRouter {
public:
    // outputSize: the renderer's pixels; windowSize: the window's own units,
    // in which mouse events come (they differ on high-density screens).
    void setLayout(const engine::GameArea& area, engine::Vec2 outputSize, engine::Vec2 windowSize);
    void setRecorder(InputRecorder* recorder) { m_recorder = recorder; }

    WindowRequest handle(const SDL_Event& event, engine::Engine& engine, double runTime);

private:
    enum class Pointer { None, Mouse, Finger };

    engine::Vec2 mousePoint(int x, int y) const;
    engine::Vec2 fingerPoint(float x, float y) const;

    void pressed(Pointer pointer, SDL_FingerID finger, engine::Vec2 screen, engine::Engine& engine, double runTime);
    void released(Pointer pointer, SDL_FingerID finger, engine::Vec2 screen, engine::Engine& engine, double runTime);
    std::optional<engine::Vec2> worldPoint(engine::Engine& engine, engine::Vec2 screen) const;

    engine::GameArea m_area;
    engine::Vec2 m_output = {1, 1};
    engine::Vec2 m_window = {1, 1};
    engine::FingerSlots m_fingers;
    InputRecorder* m_recorder = nullptr;
    Pointer m_recorded = Pointer::None;
    SDL_FingerID m_recordedFinger = 0;
};

}  // namespace desktop
