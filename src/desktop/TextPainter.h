#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/TextureCache.h"

namespace desktop {

// Lines of text as white textures (tinted when drawn) at a pixel size: the
// font's em in pixels. Without a font file nothing is drawn, and the log says
// why once.
class TextPainter {
public:
    TextPainter(TextureCache& cache, const std::optional<std::filesystem::path>& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Null when there is no font or the text cannot be drawn.
    const TextureCache::Entry* line(const std::string& text, int pixelSize);

private:
    TextureCache& m_cache;
    TTF_Font* m_font = nullptr;
    std::string m_key;
    bool m_ttfStarted = false;
    std::string m_problem;  // why there is no font, said once
};

}  // namespace desktop
