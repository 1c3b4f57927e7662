#pragma once

#include <SDL_ttf.h>

#include <array>
#include <string>
#include <string_view>

#include "desktop/FontFile.h"
#include "desktop/SteadySizes.h"
#include "desktop/TextureCache.h"
#include "platform/render/TextFit.h"
#include "platform/text/Languages.h"

namespace desktop {

// Lines of text as textures in their own colour at a pixel size: the font's
// em in pixels. Each line is drawn in the font of its letters, shaped by
// HarfBuzz (SDL_ttf), right to left where it holds Arabic. Without the Latin
// font nothing is drawn, and the log says why once.
class TextPainter {
public:
    TextPainter(TextureCache& cache, const FontFiles& fonts);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Null when there is no font or the text cannot be drawn.
    const TextureCache::Entry* line(std::string_view text, int pixelSize, SDL_Color colour);
    // The pixel size to ask for a line whose em is about `pixels`: exactly
    // that once it holds still, else a step of the raster ladder.
    int pixelSize(std::string_view text, float pixels);
    // How the lines a layout tries are measured.
    engine::TextMeasure measure();
    // The characters of text that the font it is drawn in has no glyph for.
    std::u32string missingGlyphs(std::string_view text);

private:
    // The font a line is drawn in, set up for its direction; null: none.
    TTF_Font* fontFor(std::string_view text);

    TextureCache& m_cache;
    std::array<TTF_Font*, 3> m_fonts{};  // by engine::Script
    std::string m_key;
    SteadySizes m_steady;
    bool m_ttfStarted = false;
    std::string m_problem;  // why there is no font, said once
};

// Which letters a line holds: Arabic or Japanese where it has any, else Latin.
engine::Script scriptOf(std::string_view text);
// The line in the order SDL_ttf is to lay it out in: SDL_ttf lays a line
// that holds Arabic out right to left glyph by glyph, with no bidirectional
// pass, so each run of digits is turned round first to read left to right.
std::string shapedOrder(std::string_view text);

}  // namespace desktop
