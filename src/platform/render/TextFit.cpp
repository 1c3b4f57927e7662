/*
 * Breaks a text into lines and shrinks it until it fits its box. fitText tries one scale after
 * another; for each, layOut splits the text at newlines, breakLines fills lines greedily from the
 * pieces, and the caller's TextMeasure supplies widths and heights. Lines are broken afresh at
 * every scale, since a smaller font may let more pieces onto a line. Text is walked by UTF-8 lead
 * bytes, so valid text is not cut inside a character.
 */
#include "platform/render/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kShrinkStep = 0.93f;

std::size_t codePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so the loops over a text
    // still advance.
    return 1;
}

// Marks that stay with the character before them (Japanese line-breaking rules).
bool closesLine(std::string_view piece) {
    static constexpr std::string_view kClosing[] = {"、", "。", "！", "？", "）", "」", "』", "ー", "ッ", "っ", "ャ",
                                                    "ュ", "ョ", "ゃ", "ゅ", "ょ", "…",  "!",  "?",  ".",  ","};
    return std::find(std::begin(kClosing), std::end(kClosing), piece) != std::end(kClosing);
}

// Japanese is written without spaces: a line may break after any of its characters.
bool writtenWithoutSpaces(std::string_view piece) {
    const std::vector<char32_t> c = codePoints(piece);
    // CJK punctuation, kana and ideographs; full-width forms.
    return c.size() == 1 && ((c[0] >= 0x3000 && c[0] <= 0x9FFF) || (c[0] >= 0xFF00 && c[0] <= 0xFFEF));
}

// The places a line may break: after each space, or after a character of a
// language written without spaces; pieces keep their spaces.
std::vector<std::string_view> pieces(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::min(codePointLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view piece = text.substr(at, length);
        at += length;
        const std::string_view next =
            at < text.size() ? text.substr(at, codePointLength(static_cast<unsigned char>(text[at]))) : "";
        // No break comes before a closing mark: "です。" gives the pieces "で" and "す。".
        const bool breakHere = piece == " " || (writtenWithoutSpaces(piece) && !closesLine(next));
        if (breakHere || at == text.size()) {
            out.push_back(text.substr(start, at - start));
            start = at;
        }
    }
    return out;
}

std::string_view withoutTrailingSpace(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Greedy: as many pieces on a line as fit.
void breakLines(std::string_view paragraph, int pixels, float boxWidth, const TextMeasure& measure,
                std::vector<std::string>& lines) {
    std::string line;
    for (std::string_view piece : pieces(paragraph)) {
        std::string longer = line + std::string(piece);
        // Trailing spaces don't count towards the width. A piece too wide for the box still gets a
        // line of its own, which overflows and makes fitText try a smaller scale.
        if (!line.empty() && boxWidth > 0 && measure.width(withoutTrailingSpace(longer), pixels) > boxWidth) {
            lines.emplace_back(withoutTrailingSpace(line));
            line = std::string(piece);
        } else {
            line = std::move(longer);
        }
    }
    lines.emplace_back(withoutTrailingSpace(line));
}

FittedText layOut(std::string_view text, float scale, float emPixels, float boxWidth, const TextMeasure& measure) {
    FittedText fit;
    fit.scale = scale;
    // Rounding to whole pixels means two scales can share a size: em 5 gives 5 at scale 1 and
    // again at 0.93 (4.65).
    fit.pixels = std::max(1, static_cast<int>(std::lround(emPixels * scale)));
    // With <=, an empty text or one ending in a newline still gives a last, empty line, which is
    // measured too.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        breakLines(text.substr(start, end - start), fit.pixels, boxWidth, measure, fit.lines);
        start = end + 1;
    }
    for (const std::string& line : fit.lines) fit.width = std::max(fit.width, measure.width(line, fit.pixels));
    for (const std::string& line : fit.lines) fit.height += measure.lineHeight(line, fit.pixels);
    return fit;
}

}  // namespace

FittedText fitText(std::string_view text, float emPixels, float boxWidth, float boxHeight, const TextMeasure& measure) {
    FittedText fit;
    for (float scale = 1;; scale *= kShrinkStep) {
        // Eight shrinks reach about 0.56 and a ninth would give 0.52, below the 0.55 limit, so at
        // most nine layouts are tried.
        const bool last = scale * kShrinkStep < kSmallestTextScale;
        fit = layOut(text, scale, emPixels, boxWidth, measure);
        fit.fits = (boxWidth <= 0 || fit.width <= boxWidth) && (boxHeight <= 0 || fit.height <= boxHeight);
        if (fit.fits || last) return fit;
    }
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = std::min(codePointLength(lead), text.size() - at);
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        // Each further byte adds six bits: E3 81 82 starts as 3, becomes C1, then 3042 (hex).
        for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
        out.push_back(c);
        at += length;
    }
    return out;
}

}  // namespace engine
