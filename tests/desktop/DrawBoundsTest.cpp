// Whatever scale or size a scene gives what it draws, the software renderer
// draws what of it the screen shows: no overflow, no write outside the
// canvas, no raster larger than the screen needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/RenderStage.h"
#include "platform/render/ParticleArea.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"

namespace {

using namespace desktop::testing;

TEST(DrawBoundsTest, HugeScalesDrawWhatTheScreenShows) {
    const struct {
        const char* name;
        const char* object;
        std::vector<Probe> probes;
    } cases[] = {
        {"a picture stretched far past both sides",
         R"({"name": "S", "scale": [300000000, 1, 1], "components": [
             {"type": "Sprite", "picture": "white", "color": "#00ff00", "size": [2, 1]}]})",
         {{-7, 0, kGreen}, {7, 0, kGreen}, {0, 2, kWhite}}},
        {"a picture stretched wider than 16-bit steps reach",
         R"({"name": "W", "scale": [1000, 1, 1], "components": [
             {"type": "Sprite", "picture": "halves", "size": [20, 1]}]})",
         {{-1, 0, kRed}, {1, 0, kGreen}, {0, 2, kWhite}}},
        {"a plain bar stretched far past both sides",
         R"({"name": "F", "scale": [100000000, 1, 1], "components": [
             {"type": "FilledImage", "color": "#0000ff", "size": [1, 1]}]})",
         {{-7, 0, kBlue}, {7, 0, kBlue}, {0, 2, kWhite}}},
        {"a radial fill far past every side",
         R"({"name": "R", "scale": [100000000, 100000000, 1], "components": [
             {"type": "FilledImage", "picture": "white", "color": "#ff0000", "size": [1, 1],
              "fillMethod": 2, "fillAmount": 0.25}]})",
         {{3, 3, kRed}, {-3, 3, kWhite}, {-3, -3, kWhite}, {3, -3, kWhite}}},
        {"a picture ten billion times its size",
         R"({"name": "B", "scale": [10000000000, 10000000000, 1], "components": [
             {"type": "Sprite", "picture": "white", "color": "#ff0000", "size": [1, 1]}]})",
         {{-7, -4, kRed}, {0, 0, kRed}, {7, 4, kRed}}},
        {"a turned picture far past every side",
         R"({"name": "T", "rotation": [0, 0, 30], "scale": [1000000000, 1000000000, 1], "components": [
             {"type": "Sprite", "picture": "white", "color": "#0000ff", "size": [1, 1]}]})",
         {{-7, -4, kBlue}, {0, 0, kBlue}, {7, 4, kBlue}}},
        {"a bar far off the screen",
         R"({"name": "Off", "position": [-10000000000, 0, 0], "scale": [1000000000, 1, 1], "components": [
             {"type": "FilledImage", "color": "#0000ff", "size": [1, 1]}]})",
         {{0, 0, kWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderStage stage(c.object);
        stage.draw();
        expectColours(stage, c.probes);
        // The raster of a picture drawn far larger than the screen is no larger than the screen needs.
        for (const auto& raster : stage.renderer().pictures().rasters()) {
            EXPECT_LE(raster.width, 2 * stage.width());
            EXPECT_LE(raster.height, 2 * stage.width());
        }
    }
}

// Code may set any size: particles are emitted no larger than one that covers the screen.
TEST(DrawBoundsTest, AHugeParticleIsHeldToTheLargestSize) {
    RenderStage stage(R"({"name": "Pop", "components": [
        {"type": "ParticleEmitter", "style": 1, "color": "#ff0000", "burst": 3, "rate": 0, "speed": 0,
         "size": 1, "lifetime": 10, "loop": false, "playOnAwake": false}]})");
    auto emitter = stage.engine().scene().find("Pop")->getComponent<engine::ParticleEmitter>();
    emitter->size = 1e8f;
    emitter->play();
    engine::testkit::stepFrames(stage.engine(), 30);
    stage.draw();
    ASSERT_EQ(emitter->particles().size(), 3u);
    for (const engine::Particle& p : emitter->particles()) EXPECT_LE(p.size, 2 * engine::ParticleEmitter::kLargestSize);
    // Its soft middle, tinted red, over the middle of the screen.
    const SDL_Color middle = stage.at(0, 0);
    EXPECT_EQ(middle.r, 255);
    EXPECT_LT(middle.g, 200);
}

// A frame blends a bounded area of particles, all emitters together: past
// it the particles drawn last (here a later emitter's) are left out.
TEST(DrawBoundsTest, AFramesParticlesCoverABoundedAreaForTheWholeScene) {
    const struct {
        int burst;
        bool lateDrawn;
    } cases[] = {{4, true}, {10000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.burst);
        RenderStage stage(R"({"name": "Big", "position": [-5, 0], "components": [
            {"type": "ParticleEmitter", "style": 1, "color": "#ff0000", "rate": 0, "speed": 0, "size": 5,
             "lifetime": 2, "loop": false, "maxParticles": 10000, "burst": )" +
                          std::to_string(c.burst) + R"(}]},
            {"name": "Late", "position": [6, 3], "components": [
            {"type": "ParticleEmitter", "style": 1, "color": "#0000ff", "rate": 0, "speed": 0, "size": 3,
             "lifetime": 2, "loop": false, "burst": 10, "sortOrder": 1}]})");
        engine::testkit::stepFrames(stage.engine(), 30);
        stage.draw();
        const SDL_Color late = stage.at(6, 3);
        EXPECT_EQ(late.b > late.r + 20, c.lateDrawn) << int(late.r) << " " << int(late.g) << " " << int(late.b);
        EXPECT_GT(stage.at(-5, 0).r, stage.at(-5, 0).g + 20) << "the big ones drawn first show";
    }
}

TEST(DrawBoundsTest, TheParticleAreaCountsEachAtMostTheOutput) {
    engine::ParticleArea area;
    area.begin(100);
    const engine::Placement huge{{0, 0}, {1e9f, 0}, {0, 1e9f}};
    const engine::Placement small{{0, 0}, {5, 0}, {0, 10}};
    const engine::Placement broken{{0, 0}, {NAN, 0}, {0, 1}};
    EXPECT_FALSE(area.take(broken));
    int taken = 0;
    while (area.take(huge)) ++taken;
    EXPECT_EQ(taken, static_cast<int>(engine::ParticleArea::kScreens));
    EXPECT_FALSE(area.take(small)) << "spent for the frame";
    area.begin(100);
    taken = 0;
    while (area.take(small)) ++taken;
    EXPECT_EQ(taken, static_cast<int>(engine::ParticleArea::kScreens * 100 / 50));
}

// A label's raster is no larger than the output can show: huge letters, a
// long line of them, or labels off the output (not rasterised at all); a
// label larger than the output still shows, stretched.
TEST(DrawBoundsTest, ALabelsRasterIsBoundedByTheOutput) {
    std::string manyOff;
    for (int i = 0; i < 200; ++i)
        manyOff += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(1000 + 10 * i) + R"(, 0], "components": [{"type": "TextLabel", "text": "Tea )" +
                   std::to_string(i) + R"(", "size": 5, "color": "#000000"}]})";
    const struct {
        const char* name;
        std::string objects;
        bool inked;
    } cases[] = {
        {"a long line of huge letters",
         R"({"name": "W", "components": [{"type": "TextLabel", "text": "WWWWWWWWWWWWWWWWWWWW", "size": 200,
             "color": "#000000"}]})",
         false},
        {"a letter larger than the output",
         R"({"name": "W", "components": [{"type": "TextLabel", "text": "W", "size": 20, "color": "#000000"}]})", true},
        {"many labels off the output", manyOff, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderStage stage(c.objects);
        stage.draw();
        EXPECT_LE(stage.renderer().cachedPixels(), 4.0 * stage.width() * stage.height());
        if (!c.inked) continue;
        int dark = 0;
        for (int y = 0; y < stage.height(); ++y)
            for (int x = 0; x < stage.width(); ++x) dark += stage.pixel(x, y).r < 100 ? 1 : 0;
        EXPECT_GT(dark, stage.width() * stage.height() / 10);
    }
}

}  // namespace
