#include "desktop/TextPainter.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/FontFile.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/TextureCache.h"

namespace {

TEST(TextPainterTest, EachLineIsDrawnInTheFontOfItsLettersAndArabicNumbersReadLeftToRight) {
    const struct {
        const char* text;
        engine::Script script;
        const char* laidOut;  // as SDL_ttf is given it
    } cases[] = {
        {"Stay", engine::Script::Latin, "Stay"},
        {"Остаться 10", engine::Script::Latin, "Остаться 10"},
        {"340", engine::Script::Latin, "340"},
        {"保護者の方へ", engine::Script::Japanese, "保護者の方へ"},
        {"10分", engine::Script::Japanese, "10分"},
        {"البقاء", engine::Script::Arabic, "البقاء"},
        // Digits in a right-to-left line: each run turned round, the rest kept.
        {"١٠ دقائق", engine::Script::Arabic, "٠١ دقائق"},
        {"٣٠ و 25 دقيقة", engine::Script::Arabic, "٠٣ و 52 دقيقة"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desktop::scriptOf(c.text), c.script) << c.text;
        EXPECT_EQ(desktop::shapedOrder(c.text), c.laidOut) << c.text;
    }
}

TEST(TextPainterTest, TheShippedFontsHaveTheGlyphsOfEachScriptAndSayWhichTheyLack) {
    desktop::OffscreenCanvas canvas(16, 16);
    desktop::TextureCache cache(canvas.renderer());
    desktop::TextPainter text(cache, desktop::findFontFiles());
    EXPECT_EQ(text.missingGlyphs("Für Erwachsene, Türkçe, Русский"), U"");
    EXPECT_EQ(text.missingGlyphs("للكبار ١٠"), U"");
    EXPECT_EQ(text.missingGlyphs("保護者の方へ：10分"), U"");
    // The Arabic font has no Latin letters: a Latin word in an Arabic line would show as boxes.
    EXPECT_EQ(text.missingGlyphs("للكبار OK"), U"OK");
    // The same words are as wide measured as drawn.
    const engine::TextMeasure measure = text.measure();
    for (const char* line : {"Hallo", "للكبار", "保護者"}) {
        const auto* drawn = text.line(line, 30, SDL_Color{0, 0, 0, 255});
        ASSERT_NE(drawn, nullptr) << line;
        EXPECT_NEAR(measure.width(line, 30), static_cast<float>(drawn->width), 1.0f) << line;
    }
}

}  // namespace
