#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/render/GameArea.h"
#include "platform/render/TextFit.h"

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
    // The widest a notice's text is, as a part of the area's width.
    static constexpr float kMostWidth = 0.85f;

    static int textPixels(float areaHeight);
    // A notice's text on one line of at most width pixels: as large as pixels,
    // smaller where it would be wider (the top notice of the window too).
    static engine::FittedText fitLine(TextPainter& text, std::string_view line, int pixels, float width);
    static constexpr float kBottomGap = 0.1f;
    static constexpr double kFadeSeconds = 0.2;

private:
    SDL_Renderer* m_renderer;
    PictureLibrary& m_pictures;
    TextPainter& m_text;
};

}  // namespace desktop
