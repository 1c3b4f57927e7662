/*
 * Turns lines of text into cached textures with SDL_ttf. A caller can ask pixelSize which size to
 * use and pass it to line, which looks the text up in the shared TextureCache and renders it with
 * the font only on a miss. Both methods build their lookup strings in the same m_key buffer, so
 * neither one's key survives a call to the other.
 */
#include "desktop/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "desktop/FontFile.h"
#include "platform/core/DebugLog.h"
#include "platform/render/RasterSize.h"

namespace desktop {

TextPainter::TextPainter(TextureCache& cache, const std::optional<std::filesystem::path>& fontFile) : m_cache(cache) {
    if (!fontFile) {
        m_problem = missingFontMessage();
        return;
    }
    m_ttfStarted = TTF_Init() == 0;
    // The size is set again for each line.
    if (m_ttfStarted) m_font = TTF_OpenFont(fontFile->string().c_str(), 32);
    if (!m_font)
        m_problem = "cannot open the font " + fontFile->string() + " (" + TTF_GetError() + "); text is not drawn";
}

TextPainter::~TextPainter() {
    // The font has to be closed while SDL_ttf is still running, and TTF_Quit only balances a
    // TTF_Init that succeeded.
    if (m_font) TTF_CloseFont(m_font);
    if (m_ttfStarted) TTF_Quit();
}

int TextPainter::pixelSize(const std::string& text, float pixels) {
    // 23.6 gives 24, and anything up to 1 gives 1; the upper limit is applied before the cast to
    // int.
    const int exact = pixels > 1 ? static_cast<int>(std::min<float>(std::lround(pixels), engine::kLargestRaster)) : 1;
    m_key.assign("size:");
    m_key += std::to_string(exact);
    m_key += ':';
    m_key += text;
    return m_steady.steady(m_key, m_cache.frame()) ? exact : engine::rasterSize(pixels);
}

const TextureCache::Entry* TextPainter::line(const std::string& text, int pixelSize, SDL_Color colour) {
    if (!m_font) {
        if (!m_problem.empty()) engine::debugLog().write(m_problem);
        m_problem.clear();
        return nullptr;
    }
    // Filled in place: once it has grown, a frame of labels allocates nothing.
    m_key.assign("text:");
    m_key += std::to_string(pixelSize);
    m_key += ':';
    // Alpha stays out of the key because the texture is rendered opaque. The text goes last: a
    // white "Hi" at 24 pixels gives "text:24:255,255,255,Hi".
    for (Uint8 channel : {colour.r, colour.g, colour.b}) {
        m_key += std::to_string(channel);
        m_key += ',';
    }
    m_key += text;
    if (const auto* cached = m_cache.find(m_key)) return cached;
    if (TTF_SetFontSize(m_font, pixelSize) != 0) return nullptr;
    // In its own colour: copied as it is, not tinted pixel by pixel.
    return m_cache.add(m_key,
                       TTF_RenderUTF8_Blended(m_font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}));
}

}  // namespace desktop
