#pragma once

#include <SDL.h>

#include "desktop/InputRouter.h"
#include "platform/render/GameArea.h"
#include "platform/services/FocusPause.h"

namespace engine {
class Engine;
}
namespace headless {
class ReplayPlayer;
}

namespace desktop {

class InputRecorder;

// The game's side of a window frame, without the window: events become input
// (and the recording), focus pauses, F11 and closing go to the application
// services, a replay queues its input, and the engine steps. Run time is the
// sum of the frames' real seconds, as a recording and a replay count it.
class PlayLoop {
public:
    PlayLoop(engine::Engine& engine, headless::ReplayPlayer* replay, InputRecorder* recorder);

    // The game area this frame; the engine's screen becomes its size.
    void setLayout(const engine::GameArea& area, engine::Vec2 outputSize, engine::Vec2 windowSize);
    void handle(const SDL_Event& event);
    void step(double realSeconds);
    // Ends the recording: a pointer still down is lifted.
    void finish();

    bool away() const { return m_focus.away(); }

private:
    engine::Engine& m_engine;
    headless::ReplayPlayer* m_replay;
    InputRecorder* m_recorder;
    InputRouter m_router;
    engine::FocusPause m_focus;
    double m_runTime = 0;
};

}  // namespace desktop
