/*
 * Turns lines of text into cached textures and tells a layout how wide and high a line would be at
 * a given size. The first Arabic or Japanese letter in a line picks its font. One open font serves
 * many sizes, so the size is set anew before a line is rendered or measured. Both paths also
 * reorder the text the same way, so the width measured is that of the string rendered. When the
 * Latin font cannot be opened the other two are not tried, and the reason waits in m_problem until
 * a line is first asked for.
 */
#include "desktop/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/render/RasterSize.h"

namespace desktop {

namespace {

// The size is set again for each line.
constexpr int kOpenSize = 32;

bool isArabic(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFEFF); }
bool isJapanese(char32_t c) { return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Latin has to be index 0, because the rest of the class reads the Latin font as m_fonts[0].
std::size_t scriptIndex(engine::Script script) { return static_cast<std::size_t>(script); }

bool isDigit(char32_t c) {
    // ASCII digits and both Arabic-Indic sets, as all of them are read left to right inside
    // Arabic.
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// Each run of digits turned round: read right to left, it shows as the
// browser's own bidirectional layout shows a number.
std::string numbersLeftToRight(std::string_view text) {
    std::string out;
    // Digits are gathered as views into text, one per character, so that turning a run round keeps
    // the bytes of a two-byte digit in order. "120" is gathered as 1, 2, 0 and written as "021",
    // which reads 120 again once laid out from the right.
    std::vector<std::string_view> run;
    auto flush = [&] {
        for (auto it = run.rbegin(); it != run.rend(); ++it) out += *it;
        run.clear();
    };
    std::size_t at = 0;
    for (char32_t c : engine::codePoints(text)) {
        // The bytes the character takes in UTF-8, worked out from its value, keep `at` in step
        // with the decoder; this relies on well-formed text.
        const std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        const std::string_view piece = text.substr(at, length);
        at += length;
        if (isDigit(c)) {
            run.push_back(piece);
            continue;
        }
        flush();
        out += piece;
    }
    // Text that ends in digits still has its last run waiting here.
    flush();
    return out;
}

}  // namespace

// Latin letters, digits and spaces are passed over, so "OK" followed by Arabic counts as Arabic.
// In a line with both scripts the earlier one wins, and empty text is Latin.
engine::Script scriptOf(std::string_view text) {
    for (char32_t c : engine::codePoints(text)) {
        if (isArabic(c)) return engine::Script::Arabic;
        if (isJapanese(c)) return engine::Script::Japanese;
    }
    return engine::Script::Latin;
}

TextPainter::TextPainter(TextureCache& cache, const FontFiles& fonts) : m_cache(cache) {
    if (!fonts.latin) {
        m_problem = missingFontMessage();
        return;
    }
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted) {
        m_problem = std::string("cannot start SDL_ttf (") + TTF_GetError() + "); text is not drawn";
        return;
    }
    m_fonts[scriptIndex(engine::Script::Latin)] = TTF_OpenFont(fonts.latin->string().c_str(), kOpenSize);
    // SDL_ttf is already running at this point, so the destructor still shuts it down after this
    // return.
    if (!m_fonts[0]) {
        m_problem = "cannot open the font " + fonts.latin->string() + " (" + TTF_GetError() + "); text is not drawn";
        return;
    }
    // Japanese is the collection's first face.
    if (fonts.arabic)
        m_fonts[scriptIndex(engine::Script::Arabic)] = TTF_OpenFont(fonts.arabic->string().c_str(), kOpenSize);
    // A missing Arabic or Japanese font is not reported: its slot stays null and fontFor falls
    // back to the Latin one.
    if (fonts.japanese)
        m_fonts[scriptIndex(engine::Script::Japanese)] =
            TTF_OpenFontIndex(fonts.japanese->string().c_str(), kOpenSize, 0);
    if (TTF_Font* arabic = m_fonts[scriptIndex(engine::Script::Arabic)]) {
        TTF_SetFontDirection(arabic, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(arabic, "Arab");
    }
    if (TTF_Font* japanese = m_fonts[scriptIndex(engine::Script::Japanese)]) TTF_SetFontScriptName(japanese, "Jpan");
    TTF_SetFontScriptName(m_fonts[0], "Latn");
}

// The fonts are closed before TTF_Quit, which ends the library they belong to.
TextPainter::~TextPainter() {
    for (TTF_Font* font : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ttfStarted) TTF_Quit();
}

TTF_Font* TextPainter::fontFor(std::string_view text) {
    const engine::Script script = scriptOf(text);
    if (TTF_Font* own = m_fonts[scriptIndex(script)]) return own;
    // Without its own font Arabic still has the Latin one's letters.
    TTF_Font* latin = m_fonts[0];
    if (latin && script == engine::Script::Arabic) {
        TTF_SetFontDirection(latin, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(latin, "Arab");
    } else if (latin) {
        TTF_SetFontDirection(latin, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(latin, "Latn");
    }
    return latin;
}

std::string shapedOrder(std::string_view text) {
    return scriptOf(text) == engine::Script::Arabic ? numbersLeftToRight(text) : std::string(text);
}

int TextPainter::pixelSize(std::string_view text, float pixels) {
    // Rounded to a whole pixel and held between 1 and kLargestRaster: 23.6 gives 24, and 0.4 gives
    // 1.
    const int exact = pixels > 1 ? static_cast<int>(std::min<float>(std::lround(pixels), engine::kLargestRaster)) : 1;
    m_key.assign("size:");
    m_key += std::to_string(exact);
    m_key += ':';
    m_key += text;
    // The size is part of the key, so a line that is growing asks under a new key whenever its
    // rounded size changes. The cache's frame number serves as the clock.
    return m_steady.steady(m_key, m_cache.frame()) ? exact : engine::rasterSize(pixels);
}

const TextureCache::Entry* TextPainter::line(std::string_view text, int pixelSize, SDL_Color colour) {
    if (!m_fonts[0]) {
        // Clearing the message is what keeps it from being logged again for each later line.
        if (!m_problem.empty()) engine::debugLog().write(m_problem);
        m_problem.clear();
        return nullptr;
    }
    // Filled in place: once it has grown, a frame of labels allocates nothing.
    m_key.assign("text:");
    m_key += std::to_string(pixelSize);
    m_key += ':';
    // Alpha is left out of the key because the text is rendered fully opaque below; a caller fades
    // the texture instead. White "Hi" at 24 pixels has the key "text:24:255,255,255,Hi".
    for (Uint8 channel : {colour.r, colour.g, colour.b}) {
        m_key += std::to_string(channel);
        m_key += ',';
    }
    m_key += text;
    if (const auto* cached = m_cache.find(m_key)) return cached;
    TTF_Font* font = fontFor(text);
    if (!font || TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    // In its own colour: copied as it is, not tinted pixel by pixel.
    const std::string line = shapedOrder(text);
    // The cache takes over the surface. When rendering fails it gets null and stores nothing, so
    // the same line is tried again at the next call.
    return m_cache.add(m_key, TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}));
}

// The two functions hold this painter's address, so they must not be used after it is gone. They
// change the size of the shared fonts, which is harmless to line() because it sets its own size
// before rendering.
engine::TextMeasure TextPainter::measure() {
    engine::TextMeasure m;
    m.width = [this](std::string_view text, int pixels) {
        TTF_Font* font = fontFor(text);
        int w = 0, h = 0;
        if (!font || TTF_SetFontSize(font, pixels) != 0) return 0.0f;
        const std::string line = shapedOrder(text);
        if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    m.lineHeight = [this](std::string_view text, int pixels) {
        TTF_Font* font = fontFor(text);
        // Without a usable font the height falls back to the em size, while the width above falls
        // back to 0.
        if (!font || TTF_SetFontSize(font, pixels) != 0) return static_cast<float>(pixels);
        return static_cast<float>(TTF_FontHeight(font));
    };
    return m;
}

std::u32string TextPainter::missingGlyphs(std::string_view text) {
    std::u32string missing;
    TTF_Font* font = fontFor(text);
    // Without a font every character but the space counts as missing. A character that occurs
    // twice is listed twice.
    for (char32_t c : engine::codePoints(text))
        if (c != ' ' && (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))) missing += c;
    return missing;
}

}  // namespace desktop
