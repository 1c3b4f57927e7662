/*
 * Feeds SVG texts to engine::svgCostProblem and checks which ones are refused. An empty answer
 * means the picture is drawn; a refusal is a sentence that begins with "would draw about ". The
 * first test sets costly pictures beside harmless near relatives, so a bound that is too loose
 * fails as surely as one that is too strict. The second runs over the project's own art, so the
 * bound cannot be tightened past what ships.
 */
#include "platform/render/SvgCost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The view is 100 by 100. Cases that depend on another view size, such as dashes in percent, write
// their own root element.
std::string svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)" + body + "</svg>";
}

// Makes long number lists behind one path letter. SVG lets a letter take further groups of
// numbers, so counting letters would find 1 curve where 10000 groups of six follow a single C.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(SvgCostTest, DashesAndCurvesBeyondTheBoundAreRefused) {
    const struct {
        const char* what;
        std::string text;
        const char* problemStart;  // empty: drawn
    } cases[] = {
        {"tiny dashes along a long line",
         svg(R"(<path d="M0 0 L100000 100000" stroke="black" stroke-width="1" stroke-dasharray="0.0001 0.0001"/>)"),
         "would draw about "},
        {"tiny dashes set in a style",
         svg(R"(<g style="stroke: red; stroke-dasharray: 0.001"><line x1="0" y1="0" x2="5000" y2="0"/></g>)"),
         "would draw about "},
        {"tiny dashes on a group, the outline inside",
         svg(R"(<g stroke-dasharray='.001,.001'><circle cx="50" cy="50" r="40"/></g>)"), "would draw about "},
        // The rasteriser reads each entry up to a space or comma, its number first:
        // "0.00y201" is a dash of 0, not a 0 and a 201.
        {"tiny dashes with letters inside an entry",
         svg(R"(<path d="M0 0 L100000 100000" stroke="black" stroke-width="1" stroke-dasharray="0.00y201 0.0001"/>)"),
         "would draw about "},
        {"an entry that is no number is a dash of 0",
         svg(R"(<path d="M0 0 L100000 100000" stroke="black" stroke-dasharray="x5 0.0001"/>)"), "would draw about "},
        {"ordinary dashes", svg(R"(<path d="M0 0 L100 0 L100 100" stroke="black" stroke-dasharray="4 2"/>)"), ""},
        {"a dash pattern of zeros draws no dashes",
         svg(R"(<path d="M0 0 L100000 0" stroke="black" stroke-dasharray="0 0"/>)"), ""},
        {"no dashes at all", svg(R"(<path d="M0 0 L100000 100000" stroke="black"/>)"), ""},
        {"more curves than the bound", svg("<path d=\"M0 0" + std::string(3000, 'C') + "\"/>"), "would draw about "},
        {"dashes in percent of a small view",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"><path d="M0 0 L5000 0" stroke="red" )"
         R"(stroke-dasharray="2%"/></svg>)",
         "would draw about "},
        {"the same percentage of a large view",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10000 10000"><path d="M0 0 L5000 0" stroke="red" )"
         R"(stroke-dasharray="2%"/></svg>)",
         ""},
        {"ten thousand curves after one letter", svg("<path d=\"M0 0 C" + repeated(" 1 2 3 4 5 6", 10000) + "\"/>"),
         "would draw about "},
        {"three thousand arcs after one letter", svg("<path d=\"M0 0 a" + repeated(" 1 1 0 0 1 2 3", 3000) + "\"/>"),
         "would draw about "},
        {"a few curves after one letter", svg("<path d=\"M0 0 C" + repeated(" 1 2 3 4 5 6", 10) + "\"/>"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = engine::svgCostProblem(c.text);
        if (*c.problemStart == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            // rfind from position 0 is a starts-with test: the estimate that follows the prefix
            // may change without breaking the case.
            EXPECT_EQ(problem.rfind(c.problemStart, 0), 0u) << problem;
        }
    }
}

TEST(SvgCostTest, EveryShippedPictureIsDrawn) {
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TB_CONTENT_DIR) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(engine::svgCostProblem(engine::testkit::readTextFile(entry.path())), "");
        ++seen;
    }
    // Without this, a folder that holds no pictures would pass with nothing checked.
    EXPECT_GT(seen, 20);
}

}  // namespace
