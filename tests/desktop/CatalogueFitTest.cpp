// Every text of every panel and notice, in every language, laid out as the
// window draws it at 1280 x 720 with the shipped fonts: inside its box, and
// drawn from glyphs the font has.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ConsumeAbleAds.h"
#include "ads/WatchVideo.h"
#include "desktop/FontFile.h"
#include "desktop/GrownUpsNotice.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TextPainter.h"
#include "desktop/TextureCache.h"
#include "desktop/ToastPainter.h"
#include "frame/BuildOrder.h"
#include "headless/HeadlessBackend.h"
#include "menus/LanguageRow.h"
#include "platform/gate/GrownUpsGate.h"
#include "platform/gate/LinkGate.h"
#include "platform/render/GameArea.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/text/NumberWords.h"
#include "support/LanguageScope.h"

namespace {

// At 1280 x 720 the main cameras (orthographic size 5) show 72 pixels a world unit.
constexpr float kPixelsPerUnit = 72;
// The height and kPixelsPerUnit belong together: a camera of orthographic size 5 shows 10 units
// from top to bottom, and 720 / 10 = 72. Changing one means changing the other.
constexpr float kAreaWidth = 1280, kAreaHeight = 720;

// Tells texts for people from bare numbers and signs. Anything above 0x7F counts as a letter,
// which covers Arabic and Japanese without tables; "200" or "+5" gives false, and so does an empty
// text.
bool hasLetter(std::string_view text) {
    for (char32_t c : engine::codePoints(text))
        if (c > 0x7F || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// Turns the code points that missingGlyphs returns into bytes a failure message can print.
std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes hold 5 + 6 bits: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes hold 4 + 6 + 6 bits: U+3042 gives 0xE3, 0x81, 0x82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Gives the tests a text painter with the fonts found on this machine, and the checks that several
// of them share. Tests that need a scene or a full-size canvas make their own.
class CatalogueFitTest : public ::testing::Test {
protected:
    // The small canvas is there to provide a renderer for the texture cache; these tests use
    // m_text to measure texts and look up glyphs, so 16 x 16 is enough.
    CatalogueFitTest() : m_canvas(16, 16), m_cache(m_canvas.renderer()), m_text(m_cache, desktop::findFontFiles()) {}

    // Says what does not fit of text at its resting size (a label's scale 1).
    void expectFits(const std::string& where, std::string_view text, float size, engine::Vec2 box) {
        // The trace puts language, place and text in front of each failure below, as one test
        // checks a great many texts.
        SCOPED_TRACE(std::string(engine::readingLanguage().code) + ": " + where + ": \"" + std::string(text) + "\"");
        // A label that shows only digits or signs may have no box, so the box is demanded only of
        // texts with letters.
        if (hasLetter(text)) {
            EXPECT_TRUE(box.x > 0 && box.y > 0) << "a text for people needs a box";
        }
        // Label sizes and boxes are in world units and the painter measures in pixels, so all
        // three are scaled alike: a size of 0.5 in a box of 4 x 1 becomes 36 pixels in 288 x 72.
        const engine::FittedText fit = engine::fitText(text, size * kPixelsPerUnit, box.x * kPixelsPerUnit,
                                                       box.y * kPixelsPerUnit, m_text.measure());
        EXPECT_TRUE(fit.fits) << fit.width << " x " << fit.height << " pixels in a box of " << box.x * kPixelsPerUnit
                              << " x " << box.y * kPixelsPerUnit;
        // Glyphs are checked line by line on the fitted text, the form in which it would be drawn.
        for (const std::string& line : fit.lines)
            EXPECT_EQ(utf8(m_text.missingGlyphs(line)), "") << "no glyph in its font";
    }

    // The build order plus two scenes added by name. Both tests of labels and loading depend on
    // each name being loadable, since a scene that fails to load ends the test.
    std::vector<std::string> scenes() const {
        std::vector<std::string> names = game::buildOrder();
        names.emplace_back(engine::LinkGate::kSceneName);
        names.emplace_back("HouseVideo");
        return names;
    }

    // The order of these members matters: the cache is built from the canvas's renderer and the
    // painter from the cache, and they are destroyed in reverse.
    desktop::OffscreenCanvas m_canvas;
    desktop::TextureCache m_cache;
    desktop::TextPainter m_text;
};

TEST_F(CatalogueFitTest, EveryLabelOfEveryShippedSceneFitsItsBoxInEveryLanguage) {
    // Stops at once when the Arabic or Japanese font is absent, rather than reporting every text
    // in those languages, and names the script to run.
    ASSERT_TRUE(desktop::findFontFiles().arabic && desktop::findFontFiles().japanese) << "scripts/install-deps";
    for (const engine::Language& language : engine::languages()) {
        // The scope is opened before the backend is made, so the scene loads with the language
        // already set, and it outlasts the backend.
        engine::testkit::LanguageScope scope(language);
        for (const std::string& scene : scenes()) {
            headless::BackendSettings settings;
            settings.contentDir = TB_CONTENT_DIR;
            headless::HeadlessBackend backend(settings);
            std::string error;
            ASSERT_TRUE(backend.loadScene(scene, error)) << error;
            int labels = 0;
            // There is no check for active objects here, so a label on a hidden panel that the
            // walk reaches is measured too.
            backend.engine().scene().forEachObject([&](engine::Object& object) {
                for (engine::TextLabel* label : object.findComponents<engine::TextLabel>()) {
                    if (label->shown().empty()) continue;
                    ++labels;
                    expectFits(scene + ": " + object.path(), label->shown(), label->size, label->box);
                }
            });
            // Without this count a scene whose labels were all empty would pass with nothing
            // measured.
            EXPECT_GT(labels, 0) << scene;
        }
    }
}

// As the window draws them: each panel and page of the menu shown alone and
// drawn offscreen at 1280 x 720 in each language, every label that shows laid
// out by the renderer itself at its place and scale.
TEST_F(CatalogueFitTest, EveryPanelAndPageOfTheMenuDrawnInEveryLanguageKeepsItsTextsInTheirBoxes) {
    headless::BackendSettings settings;
    settings.contentDir = TB_CONTENT_DIR;
    headless::HeadlessBackend backend(settings);
    std::string error;
    ASSERT_TRUE(backend.loadScene("MainMenu", error)) << error;
    engine::Engine& eng = backend.engine();
    const engine::GameArea area = engine::GameArea::fit(kAreaWidth, kAreaHeight);
    eng.setScreenSize(area.size());
    // One step before the first draw lets the scene's objects start at the screen size just set.
    eng.step(1.0 / 60);
    desktop::OffscreenCanvas canvas(static_cast<int>(kAreaWidth), static_cast<int>(kAreaHeight));
    desktop::SceneRenderer renderer(canvas.renderer(), std::filesystem::path(TB_CONTENT_DIR) / "art",
                                    desktop::findFontFiles());
    renderer.setSoftwareTarget(canvas.surface());
    // Each path used below must name an object of MainMenu, because the pointer found is
    // dereferenced at once.
    const auto object = [&](const char* path) -> engine::Object& { return *eng.scene().findAny(path); };
    // Every panel listed here is switched on or off for each entry of shows. A new panel has to be
    // added to both lists, or it would stay as the scene left it.
    const char* const panels[] = {"Rate Panel", "Exit Panel", "Privacy Panel", "Grown-ups Corner"};
    // What shows in turn: a panel, or a page of the corner (the others of it away).
    const struct {
        const char* panel;
        const char* page;
    } shows[] = {{"Rate Panel", nullptr},
                 {"Exit Panel", nullptr},
                 {"Privacy Panel", nullptr},
                 {"Grown-ups Corner", "Grown-ups Corner/Rows"},
                 {"Grown-ups Corner", "Grown-ups Corner/Confirm"},
                 {"Grown-ups Corner", "Grown-ups Corner/Keeps"}};
    for (const engine::Language& language : engine::languages()) {
        engine::testkit::LanguageScope scope(language);
        for (const auto& show : shows) {
            // Leaves exactly one panel active. The names are compared as std::string, since
            // comparing the char pointers would compare addresses.
            for (const char* panel : panels) object(panel).setActive(std::string(panel) == show.panel);
            // For the three entries without a page the condition is false for each page, so all
            // pages of the corner are switched off.
            for (const char* page : {"Grown-ups Corner/Rows", "Grown-ups Corner/Confirm", "Grown-ups Corner/Keeps"})
                object(page).setActive(show.page && std::string(page) == show.page);
            // The corner's language row makes itself as it starts, and mirrored objects follow the language.
            eng.step(1.0 / 60);
            // Drawn after the step and before any fit is read, so the labels are judged in the
            // language and state just set.
            renderer.draw(eng, area);
            int shown = 0;
            const engine::Object& root = object(show.page ? show.page : show.panel);
            eng.scene().forEachObject([&](engine::Object& o) {
                // Only visible objects at or below the root count; the rest of the menu may be on
                // screen but is not what this entry checks.
                if (!o.activeInHierarchy() || (&o != &root && !o.isChildOf(root))) return;
                for (engine::TextLabel* label : o.findComponents<engine::TextLabel>()) {
                    if (label->shown().empty()) continue;
                    ++shown;
                    SCOPED_TRACE(std::string(language.code) + ": " + o.path() + ": \"" + std::string(label->shown()) +
                                 "\"");
                    // No scaling to pixels is needed here, unlike in expectFits: the renderer
                    // gives the layout it uses itself.
                    const engine::FittedText& fit = renderer.labelFit(*label, eng);
                    EXPECT_TRUE(fit.fits) << fit.width << " x " << fit.height;
                    for (const std::string& line : fit.lines) EXPECT_EQ(utf8(renderer.text().missingGlyphs(line)), "");
                }
            });
            // Guards against a pass with no label seen, for example when the panel did not become
            // active.
            EXPECT_GT(shown, 0) << (show.page ? show.page : show.panel);
        }
    }
}

TEST_F(CatalogueFitTest, EveryNumberTheGateMayAskFitsInEveryLanguage) {
    headless::BackendSettings settings;
    settings.contentDir = TB_CONTENT_DIR;
    headless::HeadlessBackend backend(settings);
    std::string error;
    ASSERT_TRUE(backend.loadScene(engine::LinkGate::kSceneName, error)) << error;
    const engine::GrownUpsGate* gate = backend.engine().scene().findAny("Gate")->findComponent<engine::GrownUpsGate>();
    ASSERT_NE(gate, nullptr);
    // Only the size and box of the question label are used; its text is replaced by each number's
    // words, so the gate never has to ask them.
    const engine::TextLabel& label = *gate->question;
    int asked = 0;
    for (const engine::Language& language : engine::languages()) {
        engine::testkit::LanguageScope scope(language);
        for (int number = engine::GrownUpsGate::kSmallest; number <= engine::GrownUpsGate::kLargest; ++number) {
            // The gate's own rule decides which numbers count, so the test follows the same set as
            // the gate.
            if (!engine::gateNumberAllowed(number)) continue;
            expectFits("the gate's number " + std::to_string(number), engine::numberInWords(number), label.size,
                       label.box);
            ++asked;
        }
    }
    // 648 allowed numbers in each of 12 languages make 7776 texts. Adding a language, or changing
    // the range or the rule, changes this total.
    EXPECT_EQ(asked, 12 * 648);
}

TEST_F(CatalogueFitTest, EveryChoiceOfTheLanguageRowFitsInEveryLanguage) {
    engine::Engine eng;
    engine::Object& corner = eng.scene().createObject("Corner");
    // The row is placed under a bare object in an empty engine, so no scene file is needed.
    // build() comes before its name label is read.
    game::LanguageRow& row = game::LanguageRow::place(eng.scene(), corner, {}, game::LanguageRow::kWidth, 0);
    row.build();
    const engine::TextLabel& label = *row.name;
    for (const engine::Language& language : engine::languages()) {
        engine::testkit::LanguageScope scope(language);
        expectFits("the device's language", engine::tr("Like the device"), label.size, label.box);
        // Each language's own name is checked under every reading language, as the row can show
        // any of them whichever is in use: 12 languages give 144 checks.
        for (const engine::Language& other : engine::languages())
            expectFits("a language's name", other.ownName, label.size, label.box);
    }
}

TEST_F(CatalogueFitTest, EveryNoticeFitsAcrossTheWindowInEveryLanguage) {
    for (const engine::Language& language : engine::languages()) {
        engine::testkit::LanguageScope scope(language);
        const int toast = desktop::ToastPainter::textPixels(kAreaHeight);
        // Each notice is paired with its text height in pixels, because the toasts and the
        // grown-ups notice take theirs from different functions.
        const std::pair<const char*, int> notices[] = {
            {game::ConsumeAbleAds::kNoNetworkNotice, toast},
            {game::WatchVideo::kNoInternetNotice, toast},
            {game::WatchVideo::kNoVideoNotice, toast},
            {desktop::GrownUpsNotice::kText, desktop::SceneRenderer::noticePixels(kAreaHeight)}};
        for (const auto& [notice, pixels] : notices) {
            const std::string shown = engine::tr(notice);
            SCOPED_TRACE(std::string(language.code) + ": \"" + shown + "\"");
            // The full window width is the limit, and the result must be a single line: a notice
            // that fits only by wrapping fails the next check.
            const engine::FittedText fit = desktop::ToastPainter::fitLine(m_text, shown, pixels, kAreaWidth);
            EXPECT_TRUE(fit.fits) << fit.width << " pixels across " << kAreaWidth;
            EXPECT_EQ(fit.lines.size(), 1u);
            EXPECT_EQ(utf8(m_text.missingGlyphs(shown)), "");
        }
    }
}

}  // namespace
