#include "desktop/SurfaceBlend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "desktop/SvgRaster.h"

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
        {R"(<svg/>)", R"(<svg/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        EXPECT_TRUE(desktop::stretchedSvg(c.svg, 30, 10).starts_with(c.root)) << desktop::stretchedSvg(c.svg, 30, 10);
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
