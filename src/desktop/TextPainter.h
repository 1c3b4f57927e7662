#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/SteadySizes.h"
#include "desktop/TextureCache.h"

namespace desktop {

// Lines of text as textures in their own colour at a pixel size: the font's
// em in pixels. Without a font file nothing is drawn, and the log says why
// once.
class TextPainter {
public:
    TextPainter(TextureCache& cache, const std::optional<std::filesystem::path>& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Null when there is no font or the text cannot be drawn.
    const TextureCache::Entry* line(const std::string& text, int pixelSize, SDL_Color colour);
    // The pixel size to ask for a line whose em is about `pixels`: exactly
    // that once it holds still, else a step of the raster ladder.
    int pixelSize(const std::string& text, float pixels);

private:
    TextureCache& m_cache;
    TTF_Font* m_font = nullptr;
    std::string m_key;
    SteadySizes m_steady;
    bool m_ttfStarted = false;
    std::string m_problem;  // why there is no font, said once
};

}  // namespace desktop
