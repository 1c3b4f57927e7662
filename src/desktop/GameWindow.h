#pragma once

#include <SDL.h>

#include <string>

#include "desktop/DesktopOptions.h"
#include "platform/core/Math.h"

namespace desktop {

// The game's window, "Tiny Bistro": resizable, landscape at start, with a
// renderer that waits for the screen's refresh (a software one if there is no
// other). Needs a VideoSession.
class GameWindow {
public:
    GameWindow(PixelSize size, bool fullScreen);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }
    SDL_Renderer* renderer() const { return m_renderer; }
    // True when presenting waits for the screen's refresh, so frames pace themselves.
    bool waitsForRefresh() const;
    const char* rendererName() const;

    // Full screen at the desktop's resolution, or back to the window.
    void setFullScreen(bool on);
    // The renderer's pixels, and the window's own units that mouse events use.
    engine::Vec2 outputSize() const;
    engine::Vec2 windowSize() const;

    static constexpr const char* kTitle = "Tiny Bistro";

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_fullScreen = false;
    std::string m_error;
};

}  // namespace desktop
