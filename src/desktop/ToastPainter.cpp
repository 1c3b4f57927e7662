/*
 * Draws the notice showing at the given time as a line of white text centred on a bubble near the
 * bottom of the game area. The text is fitted and rendered first, because the bubble takes its
 * size from the finished line. Both textures then get the same alpha, worked out from how near the
 * time is to the toast's start or end.
 */
#include "desktop/ToastPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/PictureLibrary.h"
#include "desktop/TextPainter.h"
#include "platform/notice/ToastBoard.h"
#include "platform/text/Translate.h"

namespace desktop {

namespace {

// A bubble with round ends, exactly the size it is drawn at.
std::string bubbleSvg(int width, int height) {
    // A corner radius of half the height makes each end a half circle; an odd height keeps its
    // half, so 41 gives 20.5.
    const std::string w = std::to_string(width), h = std::to_string(height), r = std::to_string(height / 2.0);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
           "\" height=\"" + h + "\"><rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" rx=\"" + r +
           "\" fill=\"#4a2f25\" fill-opacity=\"0.9\"/></svg>";
}

}  // namespace

int ToastPainter::textPixels(float areaHeight) {
    // An area 720 high gives 30 pixels (30.24 rounded); one 150 high would give 6 and is held at
    // 8.
    return std::max(8, static_cast<int>(std::lround(areaHeight * kTextHeight)));
}

engine::FittedText ToastPainter::fitLine(TextPainter& text, std::string_view line, int pixels, float width) {
    const engine::TextMeasure measure = text.measure();
    // The height allowed is that of one line at the wanted size, and the width is 85% of the one
    // passed in.
    return engine::fitText(line, static_cast<float>(pixels), width * kMostWidth, measure.lineHeight(line, pixels),
                           measure);
}

void ToastPainter::draw(const engine::ToastBoard& board, double now, const engine::GameArea& area) {
    const engine::ToastBoard::Toast* toast = board.showingAt(now);
    if (!toast) return;
    // The smallest of the three wins: 0.05 seconds after the start it is 0.25, an alpha of 64. A
    // toast shorter than 0.4 seconds does not reach full strength.
    const double fade = std::min({1.0, (now - toast->from) / kFadeSeconds, (toast->until - now) / kFadeSeconds});
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(fade, 0.0, 1.0) * 255));

    // The notices are English on the board (the game's record), the reader's language here.
    const int pixels = textPixels(area.height);
    const engine::FittedText fit = fitLine(m_text, engine::lookup({}, toast->text), pixels, area.width);
    const auto* line =
        fit.lines.empty() ? nullptr : m_text.line(fit.lines.front(), fit.pixels, SDL_Color{255, 255, 255, 255});
    // The width gains one bubble height, so half a height is left for each round end: a line of
    // 200 x 30 gets a bubble of 251 x 51. Without a line the bubble is still drawn, sized from the
    // text height alone.
    const int height = line ? static_cast<int>(std::lround(line->height * 1.7)) : pixels * 2;
    const int width = (line ? line->width : pixels * 8) + height;
    // The bubble's bottom edge sits a tenth of the area's height above the area's own bottom.
    const SDL_FRect bubble{area.x + (area.width - static_cast<float>(width)) / 2,
                           area.y + area.height * (1 - kBottomGap) - static_cast<float>(height),
                           static_cast<float>(width), static_cast<float>(height)};
    if (const auto* shape = m_pictures.builtIn("toast", bubbleSvg(width, height), width, height)) {
        // The alpha stays on the texture after the copy, so it is set again at each draw.
        SDL_SetTextureAlphaMod(shape->texture, alpha);
        SDL_RenderCopyF(m_renderer, shape->texture, nullptr, &bubble);
    }
    if (!line) return;
    // The text is copied at its texture's own size, so it is not scaled.
    const SDL_FRect text{bubble.x + (bubble.w - static_cast<float>(line->width)) / 2,
                         bubble.y + (bubble.h - static_cast<float>(line->height)) / 2, static_cast<float>(line->width),
                         static_cast<float>(line->height)};
    SDL_SetTextureAlphaMod(line->texture, alpha);
    SDL_RenderCopyF(m_renderer, line->texture, nullptr, &text);
}

}  // namespace desktop
