#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text laid into a box: broken into lines (at spaces, or after any
// character of a language written without them) and made smaller until
// every line is as wide as the box at most and the lines are as high. Each
// backend measures with its own font; the rule is the same everywhere.
struct TextMeasure {
    // The width of a line at a pixel size, in pixels.
    std::function<float(std::string_view line, int pixels)> width;
    // The height a line takes at a pixel size, with the gap to the next.
    std::function<float(std::string_view line, int pixels)> lineHeight;
};

struct FittedText {
    float scale = 1;  // of the label's size: 1, or smaller to fit
    int pixels = 0;   // the font's size the lines were measured at
    std::vector<std::string> lines;
    float width = 0, height = 0;  // of the widest line and of all lines, in pixels
    bool fits = true;             // false: even the smallest size spills over
};

// The smallest scale a text is shrunk to; below it a label would be too small
// to read, so a text that still spills is a fault of its catalogue.
inline constexpr float kSmallestTextScale = 0.55f;

// boxWidth or boxHeight 0 leaves that side unbounded; "\n" breaks a line.
FittedText fitText(std::string_view text, float emPixels, float boxWidth, float boxHeight, const TextMeasure& measure);

// The UTF-8 code points of text, for checking a font's glyphs.
std::vector<char32_t> codePoints(std::string_view text);

}  // namespace engine
