#include "desktop/SurfaceBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/SvgRaster.h"
#include "desktop/TextureCache.h"

namespace {

SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    SDL_memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, sizeof value);
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Over a dark blue, the blend lands exactly where (c * a + d * (255 - a)) / 255
// rounds, on every pixel inside the rectangle and the surface, and nowhere
// else: rectangles of even and odd widths, cut by the surface's edge or not.
TEST(SurfaceBlendTest, BlendsEachChannelExactlyInsideTheRectangle) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    const SDL_Color colours[] = {{255, 0, 0, 128}, {10, 200, 90, 1}, {0, 0, 0, 254}, {255, 255, 255, 77}};
    const SDL_Rect rects[] = {{2, 1, 10, 2}, {1, 1, 3, 2}, {0, 0, 9, 4}, {4, 3, 1, 1}};
    for (const SDL_Color& colour : colours) {
        for (const SDL_Rect& rect : rects) {
            SCOPED_TRACE(testing::Message() << "alpha " << int(colour.a) << ", rect at " << rect.x << "," << rect.y
                                            << " of width " << rect.w);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 40, 160, 255));
            ASSERT_TRUE(desktop::blendFill(s, rect, colour));
            const auto blended = [&](int c, int under) {
                return static_cast<int>(std::floor((c * colour.a + under * (255 - colour.a)) / 255.0 + 0.5 - 1e-9));
            };
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    const SDL_Point at{x, y};
                    const bool inside = SDL_PointInRect(&at, &rect);
                    const SDL_Color p = pixelOf(s, x, y);
                    EXPECT_NEAR(p.r, inside ? blended(colour.r, 20) : 20, 1) << x << "," << y;
                    EXPECT_NEAR(p.g, inside ? blended(colour.g, 40) : 40, 1) << x << "," << y;
                    EXPECT_NEAR(p.b, inside ? blended(colour.b, 160) : 160, 1) << x << "," << y;
                    EXPECT_EQ(p.a, 255);
                }
        }
    }
    SDL_FreeSurface(s);
}

// Exactly the colour, opaque, on every pixel inside the rectangle and the
// surface, and nowhere else.
TEST(SurfaceBlendTest, FillsARectangleWithAnOpaqueColour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    const SDL_Rect rects[] = {{2, 1, 10, 2}, {0, 0, 9, 4}, {-3, -1, 5, 3}, {20, 0, 3, 3}};
    for (const SDL_Rect& rect : rects) {
        SCOPED_TRACE(testing::Message() << "rect at " << rect.x << "," << rect.y << " of width " << rect.w);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 40, 160, 255));
        ASSERT_TRUE(desktop::fillSolid(s, rect, {250, 7, 99, 255}));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const SDL_Point at{x, y};
                const SDL_Color p = pixelOf(s, x, y);
                const SDL_Color expected =
                    SDL_PointInRect(&at, &rect) ? SDL_Color{250, 7, 99, 255} : SDL_Color{20, 40, 160, 255};
                EXPECT_TRUE(p.r == expected.r && p.g == expected.g && p.b == expected.b && p.a == 255) << x << "," << y;
            }
    }
    SDL_FreeSurface(s);
}

TEST(SurfaceBlendTest, RefusesSurfacesOfAnotherLayout) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(desktop::blendFill(s, {0, 0, 4, 4}, {1, 2, 3, 4}));
    SDL_FreeSurface(s);
}

TEST(SvgStretchTest, TheRootIsSetToDrawItsViewBoxOverTheWholeSize) {
    const struct {
        const char* svg;
        const char* root;
    } cases[] = {
        {R"(<svg xmlns="x" viewBox="0 0 16 9" width="160" height="90"><rect/></svg>)",
         R"(<svg xmlns="x" viewBox="0 0 16 9" width="30" height="10" preserveAspectRatio="none">)"},
        {R"(<svg width='4' height='2' preserveAspectRatio="xMidYMid"><rect/></svg>)",
         R"(<svg viewBox="0 0 4 2" width="30" height="10" preserveAspectRatio="none">)"},
        // A view box of three numbers counts as none.
        {R"(<svg viewBox="0 20 120" width="4px" height="2"/>)",
         R"(<svg viewBox="0 0 4 2" width="30" height="10" preserveAspectRatio="none")"},
        // Named twice, the first counts and each is replaced.
        {R"(<svg viewBox="0 0 x" viewBox="0 0 4 4" width="1" width="2" height="3"/>)",
         R"(<svg viewBox="0 0 1 3" width="30" height="10" preserveAspectRatio="none"/>)"},
        // An svg inside keeps no size of its own: the rasteriser would take it for the picture's.
        {R"(<svg viewBox="0 0 4 4"><g><svg width="0" viewBox="1 2 3"/></g><svg height="0"/></svg>)",
         R"(<svg viewBox="0 0 4 4" width="30" height="10" preserveAspectRatio="none"><g><svg/></g><svg/></svg>)"},
        // A view box written again in plain numbers.
        {R"(<svg viewBox="0,+0 1e1    5"/>)", R"(<svg viewBox="0 0 10 5" width="30" height="10" preserveAspectRatio="none"/>)"},
        // Nothing to stretch from: not a picture the game draws.
        {R"(<svg/>)", ""},
        {R"(<svg viewBox="0 0 4 4"/><svg width="0"/>)", ""},
        {R"(<svg viewBox="0 20 120"/>)", ""},
        {R"(<svg width="4"><rect/></svg>)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const std::string stretched = desktop::stretchedSvg(c.svg, 30, 10);
        EXPECT_TRUE(*c.root ? stretched.starts_with(c.root) : stretched.empty()) << stretched;
    }
    // A square drawn wide fills all of it.
    SDL_Surface* wide = desktop::rasteriseSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)",
        30, 10);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->w, 30);
    EXPECT_EQ(wide->h, 10);
    EXPECT_EQ(pixelOf(wide, 0, 0).a, 255);
    EXPECT_EQ(pixelOf(wide, 29, 9).a, 255);
    SDL_FreeSurface(wide);
}

}  // namespace

namespace blit_test {

SDL_Surface* canvas(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return s;
}

// Two by one: a red pixel, then a green one at half alpha.
SDL_Surface* picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    p[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    p[1] = SDL_MapRGBA(s->format, 0, 255, 0, 128);
    return s;
}

::testing::AssertionResult near(SDL_Color c, int r, int g, int b) {
    if (std::abs(c.r - r) <= 1 && std::abs(c.g - g) <= 1 && std::abs(c.b - b) <= 1 && c.a == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
                                         << ")";
}

}  // namespace blit_test

// Stretched four times over 8 x 2 pixels, nearest pixel, as it is, mirrored
// and tinted: every pixel of the target, and only those inside the clip.
TEST(SurfaceBlendTest, LaysAPictureOverARectangleStretchedMirroredAndTinted) {
    using namespace blit_test;
    SDL_Surface* picture = blit_test::picture();
    const struct {
        const char* name;
        bool flipX;
        SDL_Color tint;
        int leftR, leftG, leftB, rightR, rightG, rightB;
    } cases[] = {
        {"as it is", false, {255, 255, 255, 255}, 255, 0, 0, 0, 128, 127},
        {"mirrored", true, {255, 255, 255, 255}, 0, 128, 127, 255, 0, 0},
        // Red made half as red, everything at half its alpha.
        {"tinted", false, {128, 255, 255, 128}, 64, 0, 127, 0, 64, 191},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = canvas(10, 4);
        ASSERT_TRUE(desktop::blendPicture(s, {0, 0, 8, 4}, picture, {{0, 0, 2, 1}, {1, 1, 8, 2}, c.flipX, false, c.tint}));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                const SDL_Color p = pixelOf(s, x, y);
                if (y < 1 || y > 2 || x < 1 || x > 8) {
                    EXPECT_TRUE(near(p, 0, 0, 255));
                } else if (x < 5) {
                    EXPECT_TRUE(near(p, c.leftR, c.leftG, c.leftB));
                } else {
                    // The clip ends before the last column.
                    EXPECT_TRUE(x == 8 ? near(p, 0, 0, 255) : near(p, c.rightR, c.rightG, c.rightB));
                }
            }
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(picture);
}

// Turned a quarter: the picture's left end lands at the bottom, its right
// end on top, sampled between its pixels in the middle (the red fading out
// row by row), and nothing outside the turned rectangle changes.
TEST(SurfaceBlendTest, LaysAPictureOverATurnedRectangle) {
    using namespace blit_test;
    SDL_Surface* picture = blit_test::picture();
    SDL_Surface* s = canvas(6, 10);
    // From (1, 9) across goes up 8 pixels, up goes right 4.
    const desktop::PictureQuad quad{1, 9, 0, -8, 4, 0, 0, 1, 0, 1, 0, 0, 1, 1, {255, 255, 255, 255}};
    ASSERT_TRUE(desktop::blendQuad(s, {0, 0, 6, 10}, picture, quad));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const SDL_Color p = pixelOf(s, x, y);
            if (x < 1 || x > 4 || y < 1 || y > 8) {
                EXPECT_TRUE(near(p, 0, 0, 255));
            } else if (y >= 7) {
                EXPECT_TRUE(near(p, 255, 0, 0));
            } else if (y <= 2) {
                EXPECT_TRUE(near(p, 0, 128, 127));
            } else {
                EXPECT_GT(p.r, pixelOf(s, x, y - 1).r);
                EXPECT_LT(p.r, pixelOf(s, x, y + 1).r);
            }
        }
    SDL_FreeSurface(s);
    SDL_FreeSurface(picture);
}

namespace spans_test {

// Mostly see-through: a solid blob and a half-see-through stroke off centre,
// with empty rows above and below and empty columns beside.
constexpr const char* kIsland = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30">
    <circle cx="13" cy="12" r="6" fill="#d04030"/>
    <path d="M20 20 L33 24" stroke="#2080f0" stroke-width="3" stroke-opacity="0.5"/></svg>)";

desktop::PreparedRaster island() {
    return desktop::prepareRaster(desktop::rasteriseSvg(kIsland, 40, 30), SDL_PIXELFORMAT_ARGB8888);
}

// A canvas whose every pixel differs from its neighbours.
SDL_Color under(int x, int y) {
    return {static_cast<Uint8>((x * 37) & 255), static_cast<Uint8>((y * 53) & 255), static_cast<Uint8>((x ^ y) & 255),
            255};
}
SDL_Surface* patterned(int w, int h) {
    SDL_Surface* s = blit_test::canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            const SDL_Color c = under(x, y);
            SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        }
    return s;
}

// Blends once without the picture's spans and once with them (blend(canvas,
// withSpans)) over the same canvas: the pixels agree, and the picture landed.
template <class Blend>
void expectSameWithSpans(Blend&& blend) {
    SDL_Surface* plain = patterned(64, 52);
    SDL_Surface* spanned = patterned(64, 52);
    ASSERT_TRUE(blend(plain, false));
    ASSERT_TRUE(blend(spanned, true));
    int changed = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 64; ++x) {
            const SDL_Color p = pixelOf(plain, x, y), q = pixelOf(spanned, x, y);
            EXPECT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b) << x << "," << y;
            const SDL_Color u = under(x, y);
            changed += (p.r != u.r || p.g != u.g || p.b != u.b) ? 1 : 0;
        }
    EXPECT_GT(changed, 20);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(spanned);
}

}  // namespace spans_test

// Each row's span holds every texel that is not see-through, and no more.
TEST(SurfaceBlendTest, FindsWhereEachRowOfAPictureIsNotSeeThrough) {
    const desktop::PreparedRaster prepared = spans_test::island();
    ASSERT_TRUE(prepared.surface);
    ASSERT_EQ(prepared.spans.size(), 30u);
    for (int y = 0; y < 30; ++y) {
        int first = 40, end = 0;
        for (int x = 0; x < 40; ++x)
            if (pixelOf(prepared.surface, x, y).a != 0) {
                first = std::min(first, x);
                end = x + 1;
            }
        const desktop::TexelSpan span = prepared.spans[static_cast<std::size_t>(y)];
        SCOPED_TRACE(testing::Message() << "row " << y);
        if (end == 0) {
            EXPECT_EQ(span.first, span.end);
        } else {
            EXPECT_EQ(span.first, first);
            EXPECT_EQ(span.end, end);
        }
    }
    // Rows 0 and 29 are empty, the circle's middle row is not.
    EXPECT_EQ(prepared.spans[0].first, prepared.spans[0].end);
    EXPECT_LT(prepared.spans[12].first, prepared.spans[12].end);
    SDL_FreeSurface(prepared.surface);
}

// Knowing where the picture is see-through changes no pixel: turned by
// angles small and large, mirrored, tinted, stretched, cut to a part of the
// picture and hanging over the canvas's edges, over a patterned canvas.
TEST(SurfaceBlendTest, SkippingSeeThroughTexelsChangesNoPixel) {
    const desktop::PreparedRaster prepared = spans_test::island();
    ASSERT_TRUE(prepared.surface);
    const struct {
        float degrees, scale, s0, s1, u0, u1;
        SDL_Color tint;
        float x, y;
    } cases[] = {
        {3, 1, 0, 1, 0, 1, {255, 255, 255, 255}, 30, 25},
        {-8, 1.3f, 0, 1, 0, 1, {255, 255, 255, 255}, 30, 25},
        {37, 0.8f, 0, 1, 1, 0, {255, 255, 255, 255}, 30, 25},
        {90, 1, 0, 1, 0, 1, {200, 90, 255, 140}, 30, 25},
        {171, 2, 0.25f, 0.75f, 0.25f, 0.75f, {255, 255, 255, 255}, 70, -5},
        {-20, 1.5f, 0, 1, 0, 1, {255, 255, 255, 255}, -8, 40},
        {12, 1, 0, 1, 0, 1, {255, 255, 255, 90}, 40, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, scale " << c.scale);
        const float a = c.degrees * 3.14159265f / 180, w = 40 * c.scale, h = 30 * c.scale;
        desktop::PictureQuad quad{
            c.x,  c.y, w * std::cos(a), w * std::sin(a), h * std::sin(a), -h * std::cos(a), c.s0, c.s1, 0, 1, c.u0, 1,
            c.u1, 0,   c.tint};
        spans_test::expectSameWithSpans([&](SDL_Surface* canvas, bool withSpans) {
            quad.spans = withSpans ? prepared.spans.data() : nullptr;
            return desktop::blendQuad(canvas, {0, 0, 64, 52}, prepared.surface, quad);
        });
    }
    SDL_FreeSurface(prepared.surface);
}

// The same for upright pictures, nearest pixel: as they are, stretched,
// shrunk, mirrored, tinted, cut to a part and hanging over the edges; and an
// opaque picture copied as it is lands exactly as it is blended.
TEST(SurfaceBlendTest, SkippingSeeThroughTexelsChangesNoPixelUpright) {
    const desktop::PreparedRaster prepared = spans_test::island();
    ASSERT_TRUE(prepared.surface);
    const struct {
        SDL_Rect source, target;
        bool flipX, flipY;
        SDL_Color tint;
    } cases[] = {
        {{0, 0, 40, 30}, {10, 8, 40, 30}, false, false, {255, 255, 255, 255}},
        {{0, 0, 40, 30}, {3, 2, 57, 45}, false, false, {255, 255, 255, 255}},
        {{0, 0, 40, 30}, {12, 9, 23, 17}, true, false, {255, 255, 255, 255}},
        {{0, 0, 40, 30}, {10, 8, 40, 30}, true, true, {90, 255, 200, 160}},
        {{8, 4, 24, 20}, {20, 10, 24, 20}, false, false, {255, 255, 255, 255}},
        {{0, 0, 40, 30}, {-15, -9, 40, 30}, false, false, {255, 255, 255, 255}},
        {{0, 0, 40, 30}, {-20, 20, 52, 39}, true, false, {255, 255, 255, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "into " << c.target.x << "," << c.target.y << " " << c.target.w << "x"
                                        << c.target.h << (c.flipX ? ", mirrored" : ""));
        spans_test::expectSameWithSpans([&](SDL_Surface* canvas, bool withSpans) {
            const desktop::PictureBlit blit{c.source, c.target, c.flipX,
                                            c.flipY,  c.tint,   withSpans ? prepared.spans.data() : nullptr};
            return desktop::blendPicture(canvas, {0, 0, 64, 52}, prepared.surface, blit);
        });
    }
    SDL_FreeSurface(prepared.surface);

    // An opaque picture: every pixel of the target becomes the picture's.
    const desktop::PreparedRaster solid =
        desktop::prepareRaster(desktop::rasteriseSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 3">
            <rect width="4" height="3" fill="#30c060"/><rect width="2" height="1" fill="#f0e020"/></svg>)",
                                                     40, 30),
                               SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(solid.surface);
    ASSERT_TRUE(solid.opaque);
    SDL_Surface* blended = spans_test::patterned(64, 52);
    SDL_Surface* copied = spans_test::patterned(64, 52);
    desktop::PictureBlit blit{{0, 0, 40, 30}, {30, 30, 40, 30}};
    ASSERT_TRUE(desktop::blendPicture(blended, {0, 0, 64, 52}, solid.surface, blit));
    blit.opaque = true;
    ASSERT_TRUE(desktop::blendPicture(copied, {0, 0, 64, 52}, solid.surface, blit));
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 64; ++x) {
            const SDL_Color p = pixelOf(blended, x, y), q = pixelOf(copied, x, y);
            EXPECT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b && q.a == 255) << x << "," << y;
        }
    EXPECT_TRUE(blit_test::near(pixelOf(copied, 31, 31), 0xf0, 0xe0, 0x20));
    EXPECT_TRUE(blit_test::near(pixelOf(copied, 63, 51), 0x30, 0xc0, 0x60));
    SDL_FreeSurface(blended);
    SDL_FreeSurface(copied);
    SDL_FreeSurface(solid.surface);
}
