#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace desktop {

// A picture in memory with SDL's software renderer drawing into it: no
// display, no GPU, for screenshots, the frame benchmark and tests.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }
    SDL_Renderer* renderer() const { return m_renderer; }
    // The picture the renderer draws into.
    SDL_Surface* surface() const { return m_surface; }
    int width() const;
    int height() const;

    // Carries out what was drawn so far; pixel and savePng do it themselves.
    void finish();
    // From the top left; opaque black outside the picture.
    SDL_Color pixel(int x, int y);
    bool savePng(const std::filesystem::path& file, std::string& error);

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_error;
};

}  // namespace desktop
