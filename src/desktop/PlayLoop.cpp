/*
 * Ties routed events, focus, replay and engine steps to one run-time clock. Events handled between
 * steps carry the time reached by the frames before them, and only step moves that clock on.
 */
#include "desktop/PlayLoop.h"

#include "desktop/InputRecorder.h"
#include "run/ReplayPlayer.h"
#include "platform/Engine.h"
#include "platform/services/AppServices.h"

namespace desktop {

PlayLoop::PlayLoop(engine::Engine& engine, headless::ReplayPlayer* replay, InputRecorder* recorder)
    : m_engine(engine), m_replay(replay), m_recorder(recorder) {
    m_router.setRecorder(recorder);
}

void PlayLoop::setLayout(const engine::GameArea& area, engine::Vec2 outputSize, engine::Vec2 windowSize) {
    m_router.setLayout(area, outputSize, windowSize);
    // The engine gets the area's size, not the output's, which may be larger.
    m_engine.setScreenSize(area.size());
}

void PlayLoop::handle(const SDL_Event& event) {
    engine::AppServices& app = m_engine.app();
    switch (m_router.handle(event, m_engine, m_runTime)) {
        case WindowRequest::None:
            break;
        case WindowRequest::Quit:
            app.quit();
            break;
        case WindowRequest::ToggleFullScreen:
            app.setFullScreen(!app.fullScreen());
            break;
        case WindowRequest::FocusLost:
            m_focus.lose(m_engine);
            break;
        case WindowRequest::FocusGained:
            m_focus.regain(m_engine);
            break;
    }
}

void PlayLoop::step(double realSeconds) {
    // Replay input goes in before the engine steps, at the time the frame starts: with frames of
    // 0.5 seconds, feeds come at 0, 0.5 and 1.
    if (m_replay) m_replay->feed(m_engine, m_runTime);
    m_engine.step(realSeconds);
    m_runTime += realSeconds;
}

void PlayLoop::finish() {
    if (m_recorder) m_recorder->finish(m_runTime);
}

}  // namespace desktop
