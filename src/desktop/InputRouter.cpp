/*
 * Translates SDL events into calls on the engine's input and, with a recorder set, also writes
 * down one pointer's presses and the back key. handle is the way in: it maps mouse and finger
 * positions through the layout last given to setLayout, which must be called again when the area
 * or a size changes. Events that concern the window come back as a WindowRequest for the caller to
 * act on. The engine gets a press whether or not it is recorded; m_recorded remembers which
 * pointer the recorder follows until that one lifts.
 */
#include "desktop/InputRouter.h"


#include "desktop/InputRecorder.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace desktop {

void InputRouter::setLayout(const engine::GameArea& area, engine::Vec2 outputSize, engine::Vec2 windowSize) {
    m_area = area;
    m_output = outputSize;
    m_window = windowSize;
}

engine::Vec2 InputRouter::mousePoint(int x, int y) const {
    // Window units become renderer pixels: with a window 800 wide and an output of 1600, x 100
    // becomes 200. A window size of zero cannot be divided by, so the scale is then 1.
    const float sx = m_window.x > 0 ? m_output.x / m_window.x : 1;
    const float sy = m_window.y > 0 ? m_output.y / m_window.y : 1;
    return m_area.toScreenPoint(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

// Fingers come as fractions of the window.
engine::Vec2 InputRouter::fingerPoint(float x, float y) const {
    return m_area.toScreenPoint(x * m_output.x, y * m_output.y);
}

std::optional<engine::Vec2> InputRouter::worldPoint(engine::Engine& engine, engine::Vec2 screen) const {
    const engine::Camera* camera = engine.mainCamera();
    if (!camera) return std::nullopt;
    const engine::Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    return engine::Vec2{world.x, world.y};
}

void InputRouter::pressed(Pointer pointer, SDL_FingerID finger, engine::Vec2 screen, engine::Engine& engine,
                          double runTime) {
    // One pointer is recorded at a time: a press while the recorded one is still down stays out of
    // the script.
    if (!m_recorder || m_recorded != Pointer::None) return;
    // Without a camera the replay could not aim it either.
    const auto world = worldPoint(engine, screen);
    if (!world) return;
    // Set only once the world point is known, so a press that was not recorded has its release
    // ignored too.
    m_recorded = pointer;
    m_recordedFinger = finger;
    m_recorder->press(runTime, *world);
}

void InputRouter::released(Pointer pointer, SDL_FingerID finger, engine::Vec2 screen, engine::Engine& engine,
                           double runTime) {
    // Two fingers are both Pointer::Finger, so their ids tell them apart; the mouse needs no such
    // check.
    if (!m_recorder || m_recorded != pointer || (pointer == Pointer::Finger && finger != m_recordedFinger)) return;
    m_recorded = Pointer::None;
    // With no camera at the release, finish ends the press at the point where it began.
    if (const auto world = worldPoint(engine, screen))
        m_recorder->release(runTime, *world);
    else
        m_recorder->finish(runTime);
}

WindowRequest InputRouter::handle(const SDL_Event& event, engine::Engine& engine, double runTime) {
    engine::Input& input = engine.input();
    switch (event.type) {
        case SDL_QUIT:
            return WindowRequest::Quit;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Minimising may bring both events, so the caller can get FocusLost twice in a
                // row.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return WindowRequest::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return WindowRequest::FocusGained;
                case SDL_WINDOWEVENT_CLOSE:
                    return WindowRequest::Quit;
                default:
                    return WindowRequest::None;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            return WindowRequest::FocusLost;
        case SDL_APP_DIDENTERFOREGROUND:
            return WindowRequest::FocusGained;
        case SDL_KEYDOWN:
            // A key held down would otherwise toggle full screen or go back again and again.
            if (event.key.repeat) return WindowRequest::None;
            if (event.key.keysym.sym == SDLK_F11) return WindowRequest::ToggleFullScreen;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.backKey();
                if (m_recorder) m_recorder->back(runTime);
            }
            return WindowRequest::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return WindowRequest::None;
            const engine::Vec2 p = mousePoint(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.mouseDown(p);
                pressed(Pointer::Mouse, 0, p, engine, runTime);
            } else {
                input.mouseUp(p);
                released(Pointer::Mouse, 0, p, engine, runTime);
            }
            return WindowRequest::None;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(mousePoint(event.motion.x, event.motion.y));
            return WindowRequest::None;
        case SDL_FINGERDOWN: {
            const engine::Vec2 p = fingerPoint(event.tfinger.x, event.tfinger.y);
            input.touchDown(m_fingers.add(event.tfinger.fingerId), p);
            pressed(Pointer::Finger, event.tfinger.fingerId, p, engine, runTime);
            return WindowRequest::None;
        }
        case SDL_FINGERMOTION:
            // A negative id means a finger the slots do not hold, so its motion is dropped.
            if (const int id = m_fingers.idOf(event.tfinger.fingerId); id >= 0)
                input.touchMove(id, fingerPoint(event.tfinger.x, event.tfinger.y));
            return WindowRequest::None;
        case SDL_FINGERUP: {
            // Looked up before drop frees the slot, since touchUp must get the id that touchDown
            // was given.
            const int id = m_fingers.idOf(event.tfinger.fingerId);
            if (id < 0) return WindowRequest::None;
            const engine::Vec2 p = fingerPoint(event.tfinger.x, event.tfinger.y);
            input.touchUp(id, p);
            m_fingers.drop(event.tfinger.fingerId);
            released(Pointer::Finger, event.tfinger.fingerId, p, engine, runTime);
            return WindowRequest::None;
        }
        default:
            return WindowRequest::None;
    }
}

}  // namespace desktop
