/*
 * Checks how a text is fitted into a box, and how a loaded panel follows the language in use. The
 * fitting tests replace the font by a measure with round numbers, so each expected line break can
 * be worked out by hand. The panel tests load a small scene under a chosen language, then switch
 * language and step the engine once before looking again. They also separate a label's key from
 * the text it shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/text/ReadingOrder.h"
#include "support/LanguageScope.h"
#include "support/TextScenes.h"

namespace {

// Every character 10 pixels wide at 20 pixels, lines 24 high: easy sums.
engine::TextMeasure evenMeasure() {
    engine::TextMeasure m;
    // Counts code points, not bytes: a Japanese character takes three bytes in UTF-8 but must be
    // as wide as a Latin letter here.
    m.width = [](std::string_view line, int pixels) {
        return static_cast<float>(engine::codePoints(line).size()) * static_cast<float>(pixels) / 2;
    };
    m.lineHeight = [](std::string_view, int pixels) { return static_cast<float>(pixels) * 1.2f; };
    return m;
}

using Lines = std::vector<std::string>;

TEST(TextFitTest, LongerTextsBreakAtSpacesThenShrinkAndNeverSpill) {
    const struct {
        const char* text;
        float boxWidth, boxHeight;
        Lines lines;
        bool shrunk, fits;
    } cases[] = {
        {"Stay", 100, 30, {"Stay"}, false, true},
        {"Leave the kitchen", 100, 60, {"Leave the", "kitchen"}, false, true},
        // Two lines would be too high: smaller, on one.
        {"Leave the kitchen", 150, 30, {"Leave the kitchen"}, true, true},
        {"Policy\nAccept", 100, 60, {"Policy", "Accept"}, false, true},
        {"Kitchenettes", 100, 30, {"Kitchenettes"}, true, true},
        // Even at the smallest size it is too wide: said, not hidden.
        {"Averyveryverylongwordthatcannotfit", 100, 30, {"Averyveryverylongwordthatcannotfit"}, true, false},
        // Japanese breaks between characters, but not before a closing mark.
        {"プライバシーをお読みください。", 100, 60, {"プライバシーをお読み", "ください。"}, false, true},
        {"遊ぼう。遊ぼう。", 30, 200, {"遊ぼ", "う。遊", "ぼう。"}, false, true},
        {"", 100, 30, {""}, false, true},
    };
    for (const auto& c : cases) {
        const engine::FittedText fit = engine::fitText(c.text, 20, c.boxWidth, c.boxHeight, evenMeasure());
        EXPECT_EQ(fit.fits, c.fits) << c.text;
        EXPECT_EQ(fit.scale < 1, c.shrunk) << c.text;
        // Lines and size are compared only when the text fits; a text that cannot fit still has to
        // respect the smallest scale.
        if (c.fits) {
            EXPECT_EQ(fit.lines, c.lines) << c.text;
            EXPECT_LE(fit.width, c.boxWidth) << c.text;
            EXPECT_LE(fit.height, c.boxHeight) << c.text;
        }
        EXPECT_GE(fit.scale, engine::kSmallestTextScale) << c.text;
    }
}

TEST(TextFitTest, AnUnboundedBoxKeepsTheTextWholeAndFullSize) {
    // A box side of 0 means no limit, not a box without room. The text has 25 characters of 10
    // pixels, hence the width of 250 below.
    const engine::FittedText fit = engine::fitText("What is seven plus eight?", 20, 0, 0, evenMeasure());
    EXPECT_EQ(fit.lines, Lines{"What is seven plus eight?"});
    EXPECT_EQ(fit.scale, 1);
    EXPECT_EQ(fit.pixels, 20);
    EXPECT_FLOAT_EQ(fit.width, 250);
}

// Leave and Stay stand at mirrored places, but only Leave and Word are listed for mirroring, so
// Stay shows whether unlisted objects are left alone.
const char* kPanel = R"({ "objects": [
  { "name": "Panel", "components": [
      { "type": "ReadingOrder", "mirrored": ["Panel/Leave", "Panel/Word"] } ],
    "children": [
      { "name": "Leave", "position": [-2, -1, 0] },
      { "name": "Stay", "position": [2, -1, 0] },
      { "name": "Word", "position": [1.5, 0, 0],
        "components": [ { "type": "TextLabel", "text": "Stay", "anchor": 0, "box": [3, 1] } ] } ] } ] })";

// The panel above, loaded in a language.
struct PanelScene {
    explicit PanelScene(const char* code) : scope(*engine::languageByCode(code)) {
        scenes.add("Panel", kPanel);
        eng.setSceneSource(&scenes);
        loaded = eng.loadSceneNow("Panel");
    }
    // Declaration order matters: the language is set before the constructor body loads the scene,
    // and on the way out the engine goes before the scenes it was given a pointer to.
    engine::testkit::TextScenes scenes;
    engine::Engine eng;
    engine::testkit::LanguageScope scope;
    bool loaded = false;
};

TEST(ReadingOrderTest, RightToLeftMirrorsTheListedObjectsAndTheirAnchorsAndAChangeBackUndoesIt) {
    PanelScene panel("ar");
    ASSERT_TRUE(panel.loaded);
    engine::Engine& eng = panel.eng;
    engine::testkit::LanguageScope& scope = panel.scope;
    engine::Object& leave = *eng.scene().findAny("Panel/Leave");
    engine::Object& stay = *eng.scene().findAny("Panel/Stay");
    engine::Object& word = *eng.scene().findAny("Panel/Word");
    const engine::TextLabel& label = *word.findComponent<engine::TextLabel>();
    // Mirroring negates x: -2 becomes 2 and 1.5 becomes -1.5. The anchor has to swap sides as
    // well, or the text would run away from its new place.
    EXPECT_FLOAT_EQ(leave.localPosition().x, 2);
    EXPECT_FLOAT_EQ(stay.localPosition().x, 2) << "only what is listed";
    EXPECT_FLOAT_EQ(word.localPosition().x, -1.5f);
    EXPECT_EQ(label.anchor, engine::TextAnchor::Right);
    EXPECT_EQ(label.shown(), "البقاء");

    scope.use(*engine::languageByCode("de"));
    // The objects are looked at after a step, which gives the running scene a chance to take up
    // the new language.
    eng.step(1.0 / 60);
    EXPECT_FLOAT_EQ(leave.localPosition().x, -2);
    EXPECT_FLOAT_EQ(word.localPosition().x, 1.5f);
    EXPECT_EQ(label.anchor, engine::TextAnchor::Left);
    EXPECT_EQ(label.shown(), "Bleiben");
    scope.use(*engine::languageByCode("ja"));
    eng.step(1.0 / 60);
    EXPECT_FLOAT_EQ(leave.localPosition().x, -2) << "left to right again: no second mirroring";
}

TEST(ReadingOrderTest, ATextSetByTheGameIsShownAsItIs) {
    PanelScene panel("fr");
    ASSERT_TRUE(panel.loaded);
    engine::TextLabel& label = *panel.eng.scene().findAny("Panel/Word")->findComponent<engine::TextLabel>();
    EXPECT_EQ(label.text(), "Stay") << "the key stays English";
    EXPECT_EQ(label.shown(), "Rester");
    // The same word as the key, on purpose: only the way it was set can explain why "Rester" gives
    // way to "Stay".
    label.setText("Stay");
    EXPECT_EQ(label.shown(), "Stay") << "set by code: a number or a text it has translated itself";
}

}  // namespace
