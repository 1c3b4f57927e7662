#include "desktop/RasterWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/RenderStage.h"

namespace {

std::string fixture(const char* name) {
    std::ifstream in(desktop::testing::kFixtureArt / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A large picture of one colour is proven so on a small raster and kept at
// that size; one with anything else in it is made at its full size.
TEST(RasterWorkersTest, KeepsOnlyASmallProofOfALargePlainPicture) {
    const struct {
        const char* file;
        int width, height;
        int keptWidth, keptHeight;
        bool plain;
    } cases[] = {
        {"white.svg", 1000, 600, 64, 64, true},
        {"white.svg", 200, 100, 200, 100, true},  // small: not worth a proof
        {"halves.svg", 1000, 600, 1000, 600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.width));
        const desktop::PreparedRaster raster =
            desktop::rasterisePicture(fixture(c.file), c.width, c.height, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(raster.surface);
        EXPECT_EQ(raster.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(raster.surface->w, c.keptWidth);
        EXPECT_EQ(raster.surface->h, c.keptHeight);
        EXPECT_EQ(raster.uniform.has_value(), c.plain);
        EXPECT_TRUE(raster.opaque);
        SDL_FreeSurface(raster.surface);
    }
}

// Every job posted comes back once, a key posted twice is made once, and a
// picture that cannot be read comes back without a surface.
TEST(RasterWorkersTest, MakesEachPostedRasterOnceOnItsThreads) {
    const std::string halves = fixture("halves.svg"), broken = fixture("broken.svg");
    desktop::RasterWorkers workers(SDL_PIXELFORMAT_ARGB8888, 3);
    for (int size = 10; size <= 50; size += 10)
        workers.post("halves@" + std::to_string(size), "halves", &halves, size * 2, size);
    workers.post("halves@10", "halves", &halves, 20, 10);
    workers.post("broken", "broken", &broken, 8, 8);
    EXPECT_TRUE(workers.pending("halves@30"));
    workers.waitForAll();
    std::vector<desktop::RasterWorkers::Done> done;
    workers.takeFinished(done);
    EXPECT_TRUE(workers.idle());
    ASSERT_EQ(done.size(), 6u);
    int made = 0;
    for (const auto& d : done) {
        if (d.name == "broken") {
            EXPECT_FALSE(d.raster.surface);
            continue;
        }
        ASSERT_TRUE(d.raster.surface) << d.key;
        EXPECT_EQ(d.key, "halves@" + std::to_string(d.height));
        EXPECT_EQ(d.raster.surface->w, d.width);
        EXPECT_EQ(d.raster.surface->h, d.height);
        SDL_FreeSurface(d.raster.surface);
        ++made;
    }
    EXPECT_EQ(made, 5);
    workers.takeFinished(done);
    EXPECT_TRUE(done.empty());
}

}  // namespace

// What a picture file holds, however long or deep, is read on a raster
// thread without running out of its stack: a sizing attribute longer than
// any picture's is refused, and so is what is not XML; an attribute holding
// a '>' does not end the root tag early.
TEST(RasterWorkersTest, ReadsAnyDocumentWithinTheThreadsStack) {
    const std::string spaces(60000, ' ');
    std::string deep = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)";
    for (int i = 0; i < 20000; ++i) deep += "<g>";
    deep += R"(<rect width="4" height="4" fill="#ff0000"/>)";
    for (int i = 0; i < 20000; ++i) deep += "</g>";
    deep += "</svg>";
    const struct {
        const char* name;
        std::string svg;
        bool drawn;
        bool covered = true;
    } cases[] = {
        {"spaces in the viewBox",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4)" + spaces + R"(4"><rect width="4" height="4"/></svg>)",
         false},
        {"spaces in the width",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="4)" + spaces + R"(" height="4"><rect width="4" height="4"/></svg>)",
         false},
        {"spaces between the attributes",
         R"(<svg xmlns="http://www.w3.org/2000/svg")" + spaces + R"(viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)",
         true},
        {"twenty thousand groups deep", deep, true},
        {"not XML", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4"></svg>)", false},
        {"a '>' in an attribute",
         R"(<svg xmlns="http://www.w3.org/2000/svg" data-note="a>b" viewBox="0 0 4 4" width="1" height="1">)"
         R"(<rect width="4" height="4" fill="#ff0000"/></svg>)",
         true},
        // The rasteriser would end the root at the '>' and leak the picture it could not see.
        {"a '>' in the root, nothing to draw", R"(<svg xmlns="a -->" viewBox="0 0 4 4"></svg>)", true, false},
    };
    desktop::RasterWorkers workers(SDL_PIXELFORMAT_ARGB8888, 1);
    for (const auto& c : cases) workers.post(c.name, c.name, &c.svg, 8, 8);
    workers.waitForAll();
    std::vector<desktop::RasterWorkers::Done> done;
    workers.takeFinished(done);
    ASSERT_EQ(done.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = std::find_if(done.begin(), done.end(), [&](const auto& d) { return d.key == c.name; });
        ASSERT_NE(found, done.end());
        EXPECT_EQ(found->raster.surface != nullptr, c.drawn);
        // Drawn, the picture fills the whole raster: its viewBox is stretched over it.
        if (found->raster.surface) {
            EXPECT_EQ(found->raster.surface->w, 8);
            EXPECT_EQ(found->raster.opaque, c.covered) << "the picture does not cover the raster";
        }
        SDL_FreeSurface(found->raster.surface);
    }
}
