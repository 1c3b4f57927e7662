#pragma once

#include <SDL.h>

#include "platform/render/GameArea.h"

namespace engine {
class ToastBoard;
}

namespace desktop {

class PictureLibrary;
class TextPainter;

// Draws the toast that shows (ToastBoard) as the small notice phones show:
// white text on a dark, rounded bubble near the bottom of the game area,
// fading in and out at its ends.
class ToastPainter {
public:
    ToastPainter(SDL_Renderer* renderer, PictureLibrary& pictures, TextPainter& text)
        : m_renderer(renderer), m_pictures(pictures), m_text(text) {}

    // now: the engine's real time, as the board counts it.
    void draw(const engine::ToastBoard& board, double now, const engine::GameArea& area);

    // Heights as parts of the game area's.
    static constexpr float kTextHeight = 0.042f;
    static constexpr float kBottomGap = 0.1f;
    static constexpr double kFadeSeconds = 0.2;

private:
    SDL_Renderer* m_renderer;
    PictureLibrary& m_pictures;
    TextPainter& m_text;
};

}  // namespace desktop
