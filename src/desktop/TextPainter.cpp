#include "desktop/TextPainter.h"

#include "desktop/FontFile.h"
#include "platform/core/DebugLog.h"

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
    if (m_font) TTF_CloseFont(m_font);
    if (m_ttfStarted) TTF_Quit();
}

const TextureCache::Entry* TextPainter::line(const std::string& text, int pixelSize) {
    if (!m_font) {
        if (!m_problem.empty()) engine::debugLog().write(m_problem);
        m_problem.clear();
        return nullptr;
    }
    // Filled in place: once it has grown, a frame of labels allocates nothing.
    m_key.assign("text:");
    m_key += std::to_string(pixelSize);
    m_key += ':';
    m_key += text;
    if (const auto* cached = m_cache.find(m_key)) return cached;
    if (TTF_SetFontSize(m_font, pixelSize) != 0) return nullptr;
    return m_cache.add(m_key, TTF_RenderUTF8_Blended(m_font, text.c_str(), SDL_Color{255, 255, 255, 255}));
}

}  // namespace desktop
