#include "desktop/GameWindow.h"

#include "platform/text/Translate.h"

#include <cstdlib>

#include "desktop/RendererChoice.h"

namespace desktop {

GameWindow::GameWindow(PixelSize size, bool fullScreen) : m_fullScreen(fullScreen) {
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m_window = SDL_CreateWindow(engine::tr(kTitle).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, flags);
    if (!m_window) {
        m_error = std::string("cannot open the window (") + SDL_GetError() + ")";
        return;
    }
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    // SDL's own choice where the player names a renderer (SDL_RENDER_DRIVER).
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    const bool chosen = asked && *asked;
    if (chosen || graphicsCardPresent()) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        const std::string gl = glRendererName(m_renderer);
        if (m_renderer && !chosen && softwareGlRenderer(gl)) {
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
            m_why = "the GL driver (" + gl + ") draws on the processor";
        }
    } else {
        m_why = "no graphics card found";
    }
    if (!m_renderer) {
        // Into the window's own pixels: an accelerated frame buffer would load a GL driver after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) m_error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
}

GameWindow::~GameWindow() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

void GameWindow::setFullScreen(bool on) {
    if (on == m_fullScreen || !m_window) return;
    // Asked once either way: a desktop that refuses is not asked again every frame.
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m_fullScreen = on;
}

bool GameWindow::waitsForRefresh() const {
    SDL_RendererInfo info;
    // SDL's software renderer may say it waits and does not: it ran at
    // hundreds of frames a second, a whole processor's worth.
    return m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
           !(info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Surface* GameWindow::softwareSurface() const {
    SDL_RendererInfo info;
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return nullptr;
    return SDL_GetWindowSurface(m_window);
}

const char* GameWindow::rendererName() const {
    SDL_RendererInfo info;
    return m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 ? info.name : "none";
}

engine::Vec2 GameWindow::outputSize() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 GameWindow::windowSize() const {
    int w = 0, h = 0;
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace desktop
