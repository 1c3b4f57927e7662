#include "desktop/SceneRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/RenderStage.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using desktop::testing::kBlue;
using desktop::testing::kGreen;
using desktop::testing::kRed;
using desktop::testing::expectColours;
using desktop::testing::kWhite;
using desktop::testing::Probe;
using desktop::testing::RenderStage;
using desktop::testing::sameColour;
using engine::GameArea;

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kMagenta = desktop::SceneRenderer::kMissingPicture;

// Red A (order 1), then blue B (order 0), then green C (order 1), overlapping
// from left to right: order decides first, scene order breaks ties.
TEST(SceneRendererTest, DrawsBySortOrderThenSceneOrder) {
    RenderStage stage(R"(
        {"name": "A", "position": [-2, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [4, 4], "color": "#ff0000", "sortOrder": 1}]},
        {"name": "B", "components": [{"type": "Sprite", "picture": "white", "size": [4, 4], "color": "#0000ff"}]},
        {"name": "C", "position": [1, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [4, 4], "color": "#00ff00", "sortOrder": 1}]}
    )");
    stage.draw();
    expectColours(stage, {{-3.5f, 0, kRed},      // A alone
                          {-1.5f, 0, kRed},      // A over B: the higher order
                          {-0.5f, 0, kGreen},    // A, B and C: C is A's equal and comes later
                          {1.5f, 1.5f, kGreen},  // C over B
                          {-1.5f, 2.5f, kWhite},
                          {3.5f, 0, kWhite}});
}

TEST(SceneRendererTest, BlendsByAlphaAndTints) {
    RenderStage stage(R"(
        {"name": "Back", "components": [{"type": "Sprite", "picture": "white", "size": [6, 4], "color": "#0000ff"}]},
        {"name": "Half", "position": [-1.5, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [3, 4], "color": "#ff000080", "sortOrder": 1}]},
        {"name": "Gone", "position": [1.5, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [3, 4], "color": "#ff000000", "sortOrder": 1}]},
        {"name": "Over white", "position": [-6, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [2, 2], "color": "#00800080"}]}
    )");
    stage.draw();
    expectColours(stage, {{-1.5f, 0, {128, 0, 127, 255}}, {1.5f, 0, kBlue}, {-6, 0, {127, 191, 127, 255}}});
}

TEST(SceneRendererTest, FlipsAndScrollsThePicture) {
    // The picture is red on its left half, green on its right; probes at its eighths.
    const struct {
        const char* name;
        const char* fields;
        std::vector<SDL_Color> eighths;  // at 1/8, 3/8, 5/8, 7/8 across
    } cases[] = {
        {"as drawn", "", {kRed, kRed, kGreen, kGreen}},
        {"flipped", R"(, "flipX": true)", {kGreen, kGreen, kRed, kRed}},
        {"scrolled by half", R"(, "textureOffset": [0.5, 0])", {kGreen, kGreen, kRed, kRed}},
        {"scrolled by a quarter", R"(, "textureOffset": [0.25, 0])", {kRed, kGreen, kGreen, kRed}},
        {"scrolled back a quarter", R"(, "textureOffset": [-0.25, 0])", {kGreen, kRed, kRed, kGreen}},
        {"scrolled a whole turn and a half", R"(, "textureOffset": [1.5, 0])", {kGreen, kGreen, kRed, kRed}},
        {"scrolled upwards", R"(, "textureOffset": [0, 0.3])", {kRed, kRed, kGreen, kGreen}},
        {"scrolled and flipped", R"(, "textureOffset": [0.25, 0], "flipX": true)", {kRed, kGreen, kGreen, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderStage stage(std::string(R"({"name": "Sign", "components": [
            {"type": "Sprite", "picture": "halves", "size": [8, 4])") +
                          c.fields + "}]}");
        stage.draw();
        expectColours(stage,
                      {{-3, 1, c.eighths[0]}, {-1, -1, c.eighths[1]}, {1, 1, c.eighths[2]}, {3, -1, c.eighths[3]}});
    }
}

// A picture is stretched over its rectangle, whatever its own shape, and
// covers it to the edges: a wide picture drawn square, twice (the second
// time from a raster of exactly the drawn size).
TEST(SceneRendererTest, StretchesAPictureOverItsRectangle) {
    RenderStage stage(R"({"name": "Square", "components": [{"type": "Sprite", "picture": "halves", "size": [4, 4]}]})");
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        stage.draw();
        expectColours(stage, {{-1.8f, 1.8f, kRed},
                              {-1.8f, -1.8f, kRed},
                              {1.8f, 1.8f, kGreen},
                              {1.8f, -1.8f, kGreen},
                              {-2.3f, 0, kWhite},
                              {2.3f, 0, kWhite}});
    }
}

// A picture that was once drawn tiny (a grid button growing from nothing)
// never stands in for itself at full size, even in a frame that already made
// many new rasters: it would show as a flat box.
TEST(SceneRendererTest, ATinyRasterNeverStandsInForAFullSizePicture) {
    RenderStage stage(R"(
        {"name": "Back", "components": [{"type": "Sprite", "picture": "white", "size": [16, 9], "color": "#0000ff"}]},
        {"name": "Halves", "scale": [0.001, 0.001, 1], "components": [
            {"type": "Sprite", "picture": "halves", "size": [4, 2], "sortOrder": 1}]})",
                      1280, 720);
    stage.draw();
    stage.engine().scene().findAny("Halves")->setLocalScale(engine::Vec3::one());
    // The back grows too, so this frame makes a full screen of new raster first.
    stage.engine().scene().findAny("Back")->setLocalScale({1.1f, 1.1f, 1});
    stage.draw();
    expectColours(stage, {{-1.5f, 0, kRed}, {1.5f, 0, kGreen}});
}

TEST(SceneRendererTest, ShowsTheFilledPart) {
    // A red 4 x 4 image at the centre; probes at the middles of its quarters and halves.
    const struct {
        const char* name;
        const char* fields;
        std::vector<Probe> probes;
    } cases[] = {
        {"horizontal half", R"("fillMethod": 0, "fillAmount": 0.5)", {{-1, 0, kRed}, {1, 0, kWhite}}},
        {"horizontal half from the end",
         R"("fillMethod": 0, "fillAmount": 0.5, "fillFromEnd": true)",
         {{-1, 0, kWhite}, {1, 0, kRed}}},
        {"vertical quarter", R"("fillMethod": 1, "fillAmount": 0.25)", {{0, -1.5f, kRed}, {0, -0.5f, kWhite}}},
        {"vertical quarter from the top",
         R"("fillMethod": 1, "fillAmount": 0.25, "fillFromEnd": true)",
         {{0, 1.5f, kRed}, {0, 0.5f, kWhite}, {0, -1.5f, kWhite}}},
        {"radial quarter, clockwise from the top",
         R"("fillMethod": 2, "fillAmount": 0.25)",
         {{1, 1, kRed}, {1, -1, kWhite}, {-1, -1, kWhite}, {-1, 1, kWhite}}},
        {"radial quarter, counter-clockwise",
         R"("fillMethod": 2, "fillAmount": 0.25, "fillFromEnd": true)",
         {{-1, 1, kRed}, {1, 1, kWhite}, {1, -1, kWhite}}},
        {"radial three quarters",
         R"("fillMethod": 2, "fillAmount": 0.75)",
         {{1, 1, kRed}, {1, -1, kRed}, {-1, -1, kRed}, {-1, 1, kWhite}}},
        {"empty", R"("fillMethod": 0, "fillAmount": 0)", {{-1, 0, kWhite}, {1, 0, kWhite}}},
        {"full", R"("fillMethod": 2, "fillAmount": 1)", {{-1, 1, kRed}, {1, -1, kRed}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderStage stage(std::string(R"({"name": "Bar", "components": [
            {"type": "FilledImage", "picture": "white", "color": "#ff0000", "size": [4, 4], )") +
                          c.fields + "}]}");
        stage.draw();
        expectColours(stage, c.probes);
    }

    // Without a picture the filled part is a plain bar of its colour.
    RenderStage bar(R"({"name": "Bar", "components": [
        {"type": "FilledImage", "color": "#0000ff", "size": [4, 1], "fillAmount": 0.5}]})");
    bar.draw();
    expectColours(bar, {{-1, 0, kBlue}, {1, 0, kWhite}});
}

// Counts the dark pixels of the canvas inside and outside a world rectangle.
struct Ink {
    int inside = 0, outside = 0;
};

Ink inkAround(RenderStage& stage, float left, float bottom, float right, float top) {
    Ink ink;
    for (int y = 0; y < stage.height(); ++y)
        for (int x = 0; x < stage.width(); ++x) {
            const SDL_Color c = stage.pixel(x, y);
            if (c.r > 100 || c.g > 100 || c.b > 100) continue;
            const float wx = (static_cast<float>(x) + 0.5f - 80) / 10, wy = (45 - static_cast<float>(y) - 0.5f) / 10;
            (wx >= left && wx <= right && wy >= bottom && wy <= top ? ink.inside : ink.outside)++;
        }
    return ink;
}

TEST(SceneRendererTest, WritesTextLabelsAtTheirAnchor) {
    // Digits 2 units high: their ink lies in the label's box, on the anchor's side.
    const struct {
        const char* anchor;
        float left, right;
    } cases[] = {{"1", -1.8f, 1.8f}, {"0", 0, 3.6f}, {"2", -3.6f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("anchor ") + c.anchor);
        RenderStage stage(std::string(R"({"name": "Coins", "components": [
            {"type": "TextLabel", "text": "42", "size": 2, "color": "#202020", "anchor": )") +
                          c.anchor + "}]}");
        stage.draw();
        const Ink ink = inkAround(stage, c.left, -1.2f, c.right, 1.2f);
        EXPECT_GT(ink.inside, 60);
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST(SceneRendererTest, DrawsOnlyWhatIsVisible) {
    const struct {
        const char* name;
        const char* objects;
        SDL_Color atCentre;
    } cases[] = {
        {"a sprite", R"({"name": "S", "components": [{"type": "Sprite", "picture": "white", "color": "#ff0000"}]})",
         kRed},
        {"a disabled sprite", R"({"name": "S", "components": [
            {"type": "Sprite", "picture": "white", "color": "#ff0000", "enabled": false}]})",
         kWhite},
        {"an inactive object", R"({"name": "S", "active": false, "components": [
            {"type": "Sprite", "picture": "white", "color": "#ff0000"}]})",
         kWhite},
        {"under an inactive parent", R"({"name": "P", "active": false, "children": [
            {"name": "S", "components": [{"type": "Sprite", "picture": "white", "color": "#ff0000"}]}]})",
         kWhite},
        {"a cleared sprite", R"({"name": "S", "components": [{"type": "Sprite", "picture": "", "color": "#ff0000"}]})",
         kWhite},
        {"a toolkit sprite",
         R"({"name": "Sheet", "components": [{"type": "SpriteCollection", "sprites": ["halves", "white"]}]},
            {"name": "S", "components": [
                {"type": "ToolkitSprite", "collection": "Sheet", "spriteId": 1, "color": "#0000ff"}]})",
         kBlue},
        {"a toolkit sprite outside its collection",
         R"({"name": "Sheet", "components": [{"type": "SpriteCollection", "sprites": ["white"]}]},
            {"name": "S", "components": [{"type": "ToolkitSprite", "collection": "Sheet", "spriteId": 3}]})",
         kWhite},
        {"an empty text", R"({"name": "S", "components": [{"type": "TextLabel", "color": "#000000", "size": 3}]})",
         kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderStage stage(c.objects);
        stage.draw();
        EXPECT_TRUE(sameColour(stage.at(0, 0), c.atCentre));
    }
}

TEST(SceneRendererTest, FollowsTheTransform) {
    // A 4 x 1 bar one unit along its parent's x; the parent stands at (2, 1), turned a quarter
    // counter-clockwise and squeezed to half in its own y: the bar stands upright from y 0 to 4, half a unit wide.
    RenderStage stage(R"({"name": "Parent", "position": [2, 1], "rotation": [0, 0, 90], "scale": [1, 0.5], "children": [
        {"name": "Bar", "position": [1, 0], "components": [
            {"type": "Sprite", "picture": "halves", "size": [4, 1]}]}]})");
    stage.draw();
    // Local x runs up the screen; the picture's red left half lies below its green right half.
    expectColours(stage, {{2, 0.5f, kRed}, {2, 3.5f, kGreen}, {2.5f, 1, kWhite}, {2, -0.5f, kWhite}});

    // Turned the other way and large enough to be drawn in many pieces: 320 x 160 pixels on a 640 x 360 canvas.
    RenderStage large(R"({"name": "Sign", "rotation": [0, 0, -90], "components": [
        {"type": "Sprite", "picture": "halves", "size": [8, 4]}]})",
                      640, 360);
    large.draw();
    expectColours(large, {{0, 3.5f, kRed},
                          {1.5f, 0.5f, kRed},
                          {-1.5f, -0.5f, kGreen},
                          {0, -3.5f, kGreen},
                          {2.5f, 0, kWhite},
                          {-2.5f, 0, kWhite}});
}

TEST(SceneRendererTest, SquaresTurnedByEighthsAreDrawnWhole) {
    // At exactly 45 degrees the corners of neighbouring triangles line up, which
    // the software renderer once took for upright rectangles and left blank.
    for (const int degrees : {45, 135, 225, 315}) {
        for (const float side : {2.0f, 3.0f, 4.5f}) {
            SCOPED_TRACE(std::to_string(degrees) + " degrees, side " + std::to_string(side));
            const std::string size = std::to_string(side);
            RenderStage stage(R"({"name": "Diamond", "rotation": [0, 0, )" + std::to_string(degrees) +
                                  R"(], "components": [{"type": "Sprite", "picture": "halves", "size": [)" + size +
                                  ", " + size + "]}]}",
                              640, 360);
            stage.draw();
            // Inside the turned square, along both of its diagonals: red or green, never blank.
            const float reach = side / 2 * 0.6f;
            for (const auto& [x, y] :
                 {std::pair{reach, 0.0f}, {-reach, 0.0f}, {0.0f, reach}, {0.0f, -reach}, {0.0f, 0.0f}}) {
                const SDL_Color c = stage.at(x, y);
                EXPECT_FALSE(c.r > 200 && c.g > 200 && c.b > 200) << "blank at " << x << ", " << y;
            }
        }
    }
}

TEST(SceneRendererTest, MissingPicturesShowMagentaAndAreReportedOnce) {
    engine::testkit::LogCapture log;
    RenderStage stage(R"(
        {"name": "A", "position": [-4, 0], "components": [{"type": "Sprite", "picture": "nowhere"}]},
        {"name": "B", "components": [{"type": "Sprite", "picture": "white"}]},
        {"name": "C", "position": [4, 0], "components": [{"type": "Sprite", "picture": "broken"}]}
    )");
    // Scene files cannot name it; game code could.
    stage.engine().scene().find("B")->findComponent<engine::Sprite>()->setSprite({"../art/white"});
    stage.draw();
    stage.draw();
    expectColours(stage, {{-4, 0, kMagenta}, {0, 0, kMagenta}, {4, 0, kMagenta}});
    const std::string folder = desktop::testing::kFixtureArt.string();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "picture \"nowhere\" has no file " + folder + "/nowhere.svg; drawn as a magenta box",
                               "picture \"../art/white\" is not a plain picture name; drawn as a magenta box",
                               "picture \"broken\" is not an SVG picture that can be read; drawn as a magenta box",
                           }));
}

// Once froze drawing for minutes inside the rasteriser.
TEST(SceneRendererTest, APictureTooCostlyToDrawShowsMagentaAtOnce) {
    engine::testkit::LogCapture log;
    RenderStage stage(R"({"name": "A", "components": [{"type": "Sprite", "picture": "costly"}]})");
    stage.draw();
    expectColours(stage, {{0, 0, kMagenta}});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "picture \"costly\" would draw about 8e+09 dashes, more than 1e+05; drawn as a magenta box");
}

TEST(SceneRendererTest, RasterisesAgainAtANewSize) {
    // The far sprite is off the screen: it is never rasterised.
    RenderStage stage(R"({"name": "S", "components": [
        {"type": "Sprite", "picture": "white", "size": [4, 2], "color": "#ff0000"}]},
        {"name": "Far", "position": [40, 0], "components": [{"type": "Sprite", "picture": "halves"}]})",
                      320, 180);
    const auto sizesOf = [&] {
        std::vector<std::pair<int, int>> sizes;
        for (const auto& r : stage.renderer().pictures().rasters()) sizes.emplace_back(r.width, r.height);
        return sizes;
    };
    // As a 160 x 90 window first: seen for the first time, a raster of
    // exactly 40 x 20 pixels; drawn at that size again, no more.
    const engine::GameArea small{0, 0, 160, 90}, large{0, 0, 320, 180};
    stage.draw(small);
    stage.draw(small);
    stage.draw(small);
    ASSERT_EQ(sizesOf(), (std::vector<std::pair<int, int>>{{40, 20}}));
    // Then resized to twice that: the frame does not wait, the raster it has
    // stands in, stretched edge to edge, while one from the ladder is made on the side.
    stage.draw(large);
    EXPECT_EQ(sizesOf().size(), 1u);
    const auto expectEdgeToEdge = [&] {
        EXPECT_TRUE(sameColour(stage.pixel(121, 71), kRed));
        EXPECT_TRUE(sameColour(stage.pixel(198, 108), kRed));
        EXPECT_TRUE(sameColour(stage.pixel(118, 90), kWhite));
        EXPECT_TRUE(sameColour(stage.pixel(202, 90), kWhite));
    };
    expectEdgeToEdge();
    stage.renderer().finishRasters();
    ASSERT_EQ(sizesOf().size(), 2u);
    EXPECT_GE(sizesOf()[1].first, 80);
    EXPECT_LT(sizesOf()[1].first, 88);
    EXPECT_GE(sizesOf()[1].second, 40);
    EXPECT_LT(sizesOf()[1].second, 44);
    // Still that size the next frame: one of exactly 80 x 40, and no more.
    stage.draw(large);
    expectEdgeToEdge();
    stage.renderer().finishRasters();
    stage.draw(large);
    stage.renderer().finishRasters();
    ASSERT_EQ(sizesOf().size(), 3u);
    EXPECT_EQ(sizesOf()[2], std::make_pair(80, 40));
    expectEdgeToEdge();
    // Held at that size, the rasters of the sizes it had before go once
    // they have not been drawn for a while (a looping tween meets its sizes
    // again well within that); looking for a stand-in does not count.
    EXPECT_EQ(stage.renderer().cachedTextures(), 3u);
    for (std::uint64_t frame = 0; frame <= desktop::TextureCache::kKeepFrames; ++frame) stage.draw(large);
    EXPECT_EQ(stage.renderer().cachedTextures(), 1u);
    expectEdgeToEdge();
}

TEST(SceneRendererTest, ClipsAScrollViewsContentToItsView) {
    // A 4 x 4 view at the centre; its content's 6-wide sprite reaches out on the right.
    RenderStage stage(R"(
        {"name": "List", "components": [{"type": "ScrollView", "content": "List/Content", "viewSize": [4, 4],
                                         "contentSize": [8, 4], "contentMin": [-2, -2]}],
         "children": [{"name": "Content", "children": [
            {"name": "Row", "position": [2, 0], "components": [
                {"type": "Sprite", "picture": "white", "size": [6, 2], "color": "#ff0000"}]}]}]},
        {"name": "Beside", "position": [3.5, 3], "components": [
            {"type": "Sprite", "picture": "white", "size": [1, 1], "color": "#0000ff"}]}
    )");
    stage.draw();
    expectColours(stage, {{-0.5f, 0, kRed}, {1.5f, 0, kRed}, {2.5f, 0, kWhite}, {4.5f, 0, kWhite}, {3.5f, 3, kBlue}});
}

// A mask's window over the lower half of a jug: the milk and its froth (a
// child) show only there; the jug itself, not masked, shows whole; a switched
// off mask clips nothing.
TEST(SceneRendererTest, ClipsMaskedPicturesToTheMasksWindow) {
    RenderStage stage(R"(
        {"name": "Jug", "position": [-4, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [2, 6], "color": "#0000ff"}]},
        {"name": "Milk", "position": [0, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [4, 6], "color": "#ff0000"}], "children": [
            {"name": "Froth", "position": [0, 2.5], "components": [
                {"type": "Sprite", "picture": "white", "size": [4, 1], "color": "#00ff00", "sortOrder": 1}]}]},
        {"name": "milkmask", "position": [10, 10], "components": [
            {"type": "SpriteMask", "size": [6, 8], "offset": [-10, -14], "masked": ["Milk"]}]},
        {"name": "Spare Milk", "position": [5, 0], "components": [
            {"type": "Sprite", "picture": "white", "size": [2, 6], "color": "#ff0000"}]},
        {"name": "Off", "components": [
            {"type": "SpriteMask", "enabled": false, "size": [1, 1], "masked": ["Spare Milk"]}]}
    )");
    stage.draw();
    expectColours(stage, {{0, -1.5f, kRed}, {0, 0.5f, kWhite}, {0, 2.5f, kWhite}, {-4, 2.5f, kBlue}, {5, 2.5f, kRed}});

    // Moved up, the window shows the froth too.
    stage.engine().scene().find("milkmask")->setPosition({10, 13});
    stage.draw();
    expectColours(stage, {{0, -1.5f, kRed}, {0, 1.5f, kRed}, {0, 2.5f, kGreen}});
}

TEST(SceneRendererTest, DrawsParticlesAroundTheirEmitter) {
    RenderStage stage(R"({"name": "Pop", "components": [
        {"type": "ParticleEmitter", "style": 1, "color": "#ff0000", "burst": 30, "rate": 0, "speed": 0.2,
         "size": 1, "lifetime": 10, "loop": false}]})");
    engine::testkit::stepFrames(stage.engine(), 30);
    stage.draw();
    // Red on white: count the pixels it tinted, near the emitter and away from it.
    int tinted = 0, far = 0;
    for (int y = 0; y < stage.height(); ++y)
        for (int x = 0; x < stage.width(); ++x) {
            const SDL_Color c = stage.pixel(x, y);
            if (c.g > 245) continue;
            const float dx = (static_cast<float>(x) - 80) / 10, dy = (45 - static_cast<float>(y)) / 10;
            (dx * dx + dy * dy < 9 ? tinted : far)++;
        }
    EXPECT_GT(tinted, 30);
    EXPECT_EQ(far, 0);
}

// Nothing of a frame stays in the next, whether the game area covers the
// whole canvas (no bars to clear) or a smaller area leaves bars beside it.
TEST(SceneRendererTest, AFrameLeavesNothingOfTheOneBefore) {
    RenderStage stage(R"({"name": "Block", "position": [-5, 0], "components": [
        {"type": "Sprite", "picture": "white", "size": [3, 3], "color": "#ff0000"}]})");
    stage.draw();
    EXPECT_TRUE(sameColour(stage.at(-5, 0), kRed));
    const engine::ObjectRef block = stage.engine().scene().find("Block");
    ASSERT_TRUE(block);
    block->setPosition({5, 0});
    stage.draw();
    EXPECT_TRUE(sameColour(stage.at(-5, 0), kWhite));
    EXPECT_TRUE(sameColour(stage.at(5, 0), kRed));
    // Then a smaller area, as after the window was resized: the bars are black.
    stage.draw(GameArea{20, 11.25f, 120, 67.5f});
    EXPECT_TRUE(sameColour(stage.pixel(5, 45), kBlack));
    EXPECT_TRUE(sameColour(stage.pixel(150, 45), kBlack));
    EXPECT_TRUE(sameColour(stage.pixel(80, 5), kBlack));
    EXPECT_TRUE(sameColour(stage.pixel(80, 20), kWhite));
}

TEST(SceneRendererTest, KeepsTheGameShapeWithBarsBeside) {
    // A 200 x 90 canvas holds the 160 x 90 game area with 20-pixel bars.
    RenderStage stage(R"({"name": "Left edge", "position": [-7.5, 0], "components": [
        {"type": "Sprite", "picture": "white", "color": "#ff0000"}]})",
                      200, 90);
    stage.draw();
    EXPECT_TRUE(sameColour(stage.pixel(10, 45), kBlack));
    EXPECT_TRUE(sameColour(stage.pixel(190, 45), kBlack));
    EXPECT_TRUE(sameColour(stage.pixel(25, 45), kRed));
    EXPECT_TRUE(sameColour(stage.pixel(100, 20), kWhite));
}

}  // namespace
