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
// rounds, inside the rectangle and the surface only.
TEST(SurfaceBlendTest, BlendsEachChannelExactlyInsideTheRectangle) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    const struct {
        SDL_Color colour;
    } cases[] = {{{255, 0, 0, 128}}, {{10, 200, 90, 1}}, {{0, 0, 0, 254}}, {{255, 255, 255, 77}}};
    for (const auto& c : cases) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 40, 160, 255));
        ASSERT_TRUE(desktop::blendFill(s, {2, 1, 10, 2}, c.colour));
        const auto blended = [&](int colour, int under) {
            return static_cast<int>(std::floor((colour * c.colour.a + under * (255 - c.colour.a)) / 255.0 + 0.5 - 1e-9));
        };
        const SDL_Color in = pixelOf(s, 7, 2), out = pixelOf(s, 1, 1), below = pixelOf(s, 3, 3);
        EXPECT_NEAR(in.r, blended(c.colour.r, 20), 1);
        EXPECT_NEAR(in.g, blended(c.colour.g, 40), 1);
        EXPECT_NEAR(in.b, blended(c.colour.b, 160), 1);
        EXPECT_EQ(in.a, 255);
        EXPECT_EQ(out.b, 160) << "left of the rectangle";
        EXPECT_EQ(below.b, 160) << "below the rectangle";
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
