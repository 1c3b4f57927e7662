// Pixel checks of the shipped scenes, drawn offscreen at a phone's 1280 x 720
// as the screenshots are: what a child sees, not what the scene file says.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/OffscreenRun.h"
#include "desktop/SceneRenderer.h"
#include "frame/BuildOrder.h"
#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GameArea.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

namespace {

using desktop::OffscreenCanvas;

// What a check gets: the game at the moment asked for, drawn a few frames
// already so that every picture has its raster at the size it shows, and a
// way to draw it again.
struct Stage {
    engine::Engine& engine;
    OffscreenCanvas& canvas;
    std::function<void()> draw;

    engine::Object& object(const char* path) { return *engine.scene().findAny(path); }
    // The pixel (from the top left) that shows a world point.
    SDL_Color at(engine::Vec3 world) {
        const engine::Vec3 p = engine.mainCamera()->worldToScreenPoint(world);
        return canvas.pixel(static_cast<int>(p.x), canvas.height() - 1 - static_cast<int>(p.y));
    }
};

// Runs the shipped game from scene until the run time, with the replay
// script if any, and hands the stage to check.
void atMoment(const char* scene, double until, const std::string& replay, const std::function<void(Stage&)>& check) {
    engine::testkit::TempDir dir;
    desktop::DesktopOptions options;
    options.mode = desktop::DesktopOptions::Mode::Screenshot;
    headless::HeadlessOptions run;
    run.scene = scene;
    run.until = until;
    run.contentDir = TB_CONTENT_DIR;
    if (!replay.empty()) {
        engine::testkit::writeTextFile(dir / "replay.txt", replay);
        run.replay = dir / "replay.txt";
    }
    std::ostringstream out, err;
    const headless::GameSetup game{game::buildOrder(), TB_CONTENT_DIR};
    const int code = desktop::runOffscreen(
        options, run, game, out, err,
        [&](headless::HeadlessBackend& backend, headless::HeadlessRunner& runner, OffscreenCanvas& canvas,
            desktop::SceneRenderer& renderer, const engine::GameArea& area, double end) {
            // A frame makes only so many new rasters; a few frames drawn let every picture settle.
            constexpr int kSettlingFrames = 8;
            runner.runUntil(end - kSettlingFrames * run.step);
            for (int frame = 0; frame < kSettlingFrames; ++frame) {
                runner.runUntil(runner.runTime() + run.step);
                renderer.draw(backend.engine(), area);
            }
            Stage stage{backend.engine(), canvas, [&] { renderer.draw(backend.engine(), area); }};
            check(stage);
            return headless::kExitDone;
        });
    ASSERT_EQ(code, 0) << err.str();
}

bool differ(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40; }

// The columns, within the rows top..bottom, where the picture differs from the background; none when alike.
struct Columns {
    int first = -1, last = -1;
};
Columns changedColumns(OffscreenCanvas& canvas, const std::vector<SDL_Color>& background, int top, int bottom) {
    Columns c;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!differ(canvas.pixel(x, y), background[static_cast<std::size_t>(y * canvas.width() + x)])) continue;
            c.first = c.first < 0 ? x : std::min(c.first, x);
            c.last = std::max(c.last, x);
        }
    }
    return c;
}

std::vector<SDL_Color> allPixels(OffscreenCanvas& canvas) {
    std::vector<SDL_Color> pixels;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) pixels.push_back(canvas.pixel(x, y));
    return pixels;
}

TEST(ShippedPicturesTest, TheLoadingDotsKeepClearOfTheWord) {
    atMoment("Splash", 1.0, "", [](Stage& stage) {
        engine::Object& word = stage.object("Loading");
        engine::Object* dots[] = {&stage.object("Loading/Dot 1"), &stage.object("Loading/Dot 2"),
                                  &stage.object("Loading/Dot 3")};
        const auto show = [&](bool text, bool firstDot) {
            word.findComponent<engine::TextLabel>()->setEnabled(text);
            for (engine::Object* dot : dots) dot->setActive(false);
            dots[0]->setActive(firstDot);
            stage.draw();
        };
        // The rows of the word and the dots, a little either way.
        const engine::Vec3 middle = word.position();
        const int row =
            stage.canvas.height() - 1 - static_cast<int>(stage.engine.mainCamera()->worldToScreenPoint(middle).y);
        const int top = row - 30, bottom = row + 30;

        show(false, false);
        const std::vector<SDL_Color> background = allPixels(stage.canvas);
        show(true, false);
        const Columns text = changedColumns(stage.canvas, background, top, bottom);
        show(false, true);
        const Columns dot = changedColumns(stage.canvas, background, top, bottom);
        ASSERT_GE(text.last, 0) << "the word is drawn";
        ASSERT_GE(dot.first, 0) << "the first dot is drawn";
        EXPECT_GE(dot.first - text.last, 8) << "a clear gap between \"Loading\" and its first dot";
    });
}

// The pixel rows (from the top) that show the world heights bottom..top.
std::pair<int, int> rowsOf(Stage& stage, float bottom, float top) {
    const engine::Camera& camera = *stage.engine.mainCamera();
    const auto row = [&](float y) {
        return stage.canvas.height() - 1 - static_cast<int>(camera.worldToScreenPoint({0, y, 0}).y);
    };
    return {std::max(0, row(top)), std::min(stage.canvas.height() - 1, row(bottom))};
}

void showSprite(engine::Object& o, bool shown) { o.findComponent<engine::Sprite>()->setVisible(shown); }

// The burger level's README moments: the layers, then the first bottle.
const std::string kBurgerBuilt =
    "2.5   tap Food3.FoodBtnParent/0\n"
    "3.5   tap Food3.FoodBtnParent/1\n"
    "4.5   tap Food3.FoodBtnParent/2\n"
    "5.5   tap Food3.FoodBtnParent/3\n"
    "6.5   tap Food3.FoodBtnParent/4\n"
    "7.5   tap Food3.FoodBtnParent/5\n"
    "14.0  tap Food3.Grid/0\n";

TEST(ShippedPicturesTest, TheChosenSauceStandsBesideTheBurgerNotOverIt) {
    atMoment("Food3", 21.0, kBurgerBuilt, [](Stage& stage) {
        engine::Object& bottle = stage.object("Bottle Spot/Bottle");
        engine::Object& burger = stage.object("Burger");
        const auto [top, bottom] = rowsOf(stage, bottle.position().y - 0.9f, bottle.position().y + 0.9f);
        stage.draw();
        const std::vector<SDL_Color> all = allPixels(stage.canvas);
        showSprite(bottle, false);
        stage.draw();
        const Columns sauce = changedColumns(stage.canvas, all, top, bottom);
        const std::vector<SDL_Color> noBottle = allPixels(stage.canvas);
        for (engine::Object* part : burger.children())
            if (part->name() != "Board") showSprite(*part, false);
        stage.draw();
        const Columns layers = changedColumns(stage.canvas, noBottle, top, bottom);
        ASSERT_GE(layers.first, 0) << "the burger is drawn";
        ASSERT_GE(sauce.first, 0) << "the bottle is drawn";
        EXPECT_GT(sauce.last, layers.last) << "it stands on the burger's right";
        EXPECT_LT(layers.last - sauce.first, (layers.last - layers.first) / 10)
            << "the bottle covers the burger's columns " << sauce.first << ".." << layers.last << " of "
            << layers.first << ".." << layers.last;
    });
}

// An empty glass on the counter reads empty: its inside shows one pale colour
// from top to bottom, never the tiles above the counter's edge and the wood
// below it, which made it look half full.
TEST(ShippedPicturesTest, TheEmptyShakeGlassLooksEmptyFromTopToBottom) {
    const std::string blended =
        "2.5   drag Milk to Jug over 0.6\n"
        "14.0  tap Food2.Grid/0\n"
        "19.0  tap btnoff\n";
    atMoment("Food2", 25.8, blended, [](Stage& stage) {
        stage.draw();
        const engine::Vec3 glass = stage.object("Glass").position();
        const SDL_Color high = stage.at(glass + engine::Vec3{0.25f, 0.6f, 0});
        const SDL_Color low = stage.at(glass + engine::Vec3{0.25f, -0.6f, 0});
        EXPECT_FALSE(differ(high, low)) << "high " << int(high.r) << "," << int(high.g) << "," << int(high.b)
                                        << ", low " << int(low.r) << "," << int(low.g) << "," << int(low.b);
        EXPECT_GT(std::min({high.r, high.g, high.b}), 200) << "pale glass";
    });
}

// While the pasta's stove goes off its switch shows grey, not lit.
TEST(ShippedPicturesTest, ThePastaStoveSwitchShowsGreyAsItGoesOff) {
    const std::string cooking =
        "2.0   drag Food6.ObjJug to Food6.ObjPan over 0.6\n"
        "10.0  tap stove-button-on\n";
    atMoment("Food6", 16.2, cooking, [](Stage& stage) {
        engine::Object& off = stage.object("stove-button-off");
        ASSERT_TRUE(off.findComponent<engine::Sprite>()->visible()) << "the off picture shows now";
        stage.draw();
        // Inside the button's face, between its rim and its power sign.
        const SDL_Color face = stage.at(off.position() + engine::Vec3{-0.29f, 0, 0});
        const int most = std::max({face.r, face.g, face.b}), least = std::min({face.r, face.g, face.b});
        EXPECT_LT(most - least, 40) << "grey, not glowing: " << int(face.r) << "," << int(face.g) << ","
                                    << int(face.b);
    });
}

// The tea level up to the kettle's pouring, as the README's screenshots play it.
const std::string kPoured =
    "4.5   tap Food1.Grid/2\n"
    "10.0  tap btnon\n"
    "13.5  drag Kettle to Food1.ObjCupParent over 0.6\n";

TEST(ShippedPicturesTest, TheCupHoldsClearWaterUntilTheTeaBagBrewsIt) {
    struct Case {
        const char* name;
        double at;
        std::string replay;
        bool brown;
    };
    const Case cases[] = {
        {"poured, before the tea bag", 21.5, kPoured, false},
        {"after the tea bag", 25.5, kPoured + "22.5  drag \"Tea Bag\" to Food1.ObjCupParent over 0.6\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atMoment("Food1", c.at, c.replay, [&](Stage& stage) {
            stage.draw();
            // Left of the middle of the tea, clear of the tea bag's corner on its right.
            const engine::Vec3 tea = stage.object("Cup/tea").position() + engine::Vec3{-0.5f, 0, 0};
            const SDL_Color colour = stage.at(tea);
            if (c.brown) {
                EXPECT_GT(colour.r, colour.b + 40)
                    << "tea brown: " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
            } else {
                EXPECT_GT(colour.b, colour.r)
                    << "water pale and clear: " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
                EXPECT_GT(colour.b, 200);
            }
        });
    }
}

}  // namespace
