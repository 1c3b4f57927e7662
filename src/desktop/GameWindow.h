#pragma once

#include <SDL.h>

#include <string>

#include "desktop/DesktopOptions.h"
#include "platform/core/Math.h"
#include "platform/text/Translate.h"

namespace desktop {

// The game's window, "Tiny Bistro": resizable, landscape at start, with a
// graphics card's renderer that waits for the screen's refresh, or SDL's
// software one where there is no graphics card (a GL driver that draws on
// the processor does not count) or no other renderer. Needs a VideoSession.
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
    // The pixels SDL's software renderer draws into, fetched again each frame
    // (a resize replaces them); null for any other renderer.
    SDL_Surface* softwareSurface() const;
    // Why the window draws in software when it does; else empty.
    const std::string& softwareReason() const { return m_why; }

    // Full screen at the desktop's resolution, or back to the window.
    void setFullScreen(bool on);
    // The renderer's pixels, and the window's own units that mouse events use.
    engine::Vec2 outputSize() const;
    engine::Vec2 windowSize() const;

    // In the reader's language (the game's name may be written in its letters).
    static constexpr const char* kTitle = engine::trLater("Tiny Bistro");

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_fullScreen = false;
    std::string m_error;
    std::string m_why;
};

}  // namespace desktop
