#include "desktop/VideoSession.h"

#include <SDL.h>

#include <cstdlib>

namespace desktop {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::string missingDisplay() {
    if (isSet("SDL_VIDEODRIVER")) return {};
#if defined(__linux__) && !defined(__ANDROID__)
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    return {};
}

VideoSession::VideoSession() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Tiny Bistro");
    // Touches reach the game as touches, and the mouse as the mouse; neither as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A game paused by focus loss should not also lose its full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!m_ok) m_error = SDL_GetError();
}

VideoSession::~VideoSession() {
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace desktop
