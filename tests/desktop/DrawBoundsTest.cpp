// Whatever scale or size a scene gives what it draws, the software renderer
// draws what of it the screen shows: no overflow, no write outside the
// canvas, no raster larger than the screen needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/RenderStage.h"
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

TEST(DrawBoundsTest, AHugeParticleCoversTheScreen) {
    RenderStage stage(R"({"name": "Pop", "components": [
        {"type": "ParticleEmitter", "style": 1, "color": "#ff0000", "burst": 3, "rate": 0, "speed": 0,
         "size": 1, "lifetime": 10, "loop": false, "playOnAwake": false}]})");
    // Code may set any size, beyond what a scene file may ask for.
    auto emitter = stage.engine().scene().find("Pop")->getComponent<engine::ParticleEmitter>();
    emitter->size = 1e8f;
    emitter->play();
    engine::testkit::stepFrames(stage.engine(), 30);
    stage.draw();
    // Its soft middle, tinted red, over the whole screen.
    for (const Probe& p : {Probe{0, 0, {}}, Probe{-7, -4, {}}, Probe{7, 4, {}}}) {
        const SDL_Color c = stage.at(p.x, p.y);
        EXPECT_EQ(c.r, 255);
        EXPECT_LT(c.g, 200);
    }
}

}  // namespace
