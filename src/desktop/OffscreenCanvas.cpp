/*
 * Draws into a surface in memory through a software renderer, and reads the result back as single
 * pixels or a PNG. When the constructor fails it leaves a message in m_error and m_renderer null,
 * so callers check ok() first.
 */
#include "desktop/OffscreenCanvas.h"

#include <SDL_image.h>

namespace desktop {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer)
        m_error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture to draw in (" +
                  SDL_GetError() + ")";
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer goes first because it draws into the surface.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

int OffscreenCanvas::width() const { return m_surface ? m_surface->w : 0; }
int OffscreenCanvas::height() const { return m_surface ? m_surface->h : 0; }

void OffscreenCanvas::finish() {
    if (m_renderer) SDL_RenderFlush(m_renderer);
}

SDL_Color OffscreenCanvas::pixel(int x, int y) {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {0, 0, 0, 255};
    // Drawing still queued would otherwise be missing from the pixels read below.
    finish();
    // Rows lie pitch bytes apart, which may be more than width times 4: with a pitch of 400, pixel
    // (3, 2) starts at byte 2 * 400 + 3 * 4 = 812.
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    SDL_Color c;
    SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string& error) {
    if (!m_surface) {
        error = m_error;
        return false;
    }
    finish();
    if (IMG_SavePNG(m_surface, file.string().c_str()) == 0) return true;
    error = "cannot write " + file.string() + " (" + IMG_GetError() + ")";
    return false;
}

}  // namespace desktop
