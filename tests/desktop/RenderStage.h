#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/OffscreenCanvas.h"
#include "desktop/SceneRenderer.h"
#include "platform/Engine.h"
#include "platform/render/GameArea.h"

namespace desktop::testing {

inline const std::filesystem::path kFixtureArt = std::filesystem::path(TB_TEST_DATA_DIR) / "art";

// A scene of a few objects, given as the "objects" of a scene file after a
// main camera that shows 16 x 9 world units on white, drawn offscreen. On the
// 160 x 90 default canvas a world unit is 10 pixels and (0, 0) the centre.
class RenderStage {
public:
    explicit RenderStage(std::string_view objects, int width = 160, int height = 90);

    engine::Engine& engine() { return m_engine; }
    SceneRenderer& renderer() { return *m_renderer; }
    // Draws into the whole canvas, or into area (a window that was resized).
    void draw();
    void draw(const engine::GameArea& area);
    // The pixel showing a world point of the last draw through the default area.
    SDL_Color at(float x, float y);
    SDL_Color pixel(int x, int y) { return m_canvas.pixel(x, y); }
    int width() const { return m_canvas.width(); }
    int height() const { return m_canvas.height(); }

private:
    engine::Engine m_engine;
    OffscreenCanvas m_canvas;
    std::unique_ptr<SceneRenderer> m_renderer;
    engine::GameArea m_area;
};

inline constexpr SDL_Color kWhite{255, 255, 255, 255};
inline constexpr SDL_Color kRed{255, 0, 0, 255};
inline constexpr SDL_Color kGreen{0, 255, 0, 255};
inline constexpr SDL_Color kBlue{0, 0, 255, 255};

// A world point and the colour expected there.
struct Probe {
    float x, y;
    SDL_Color expected;
};
void expectColours(RenderStage& stage, const std::vector<Probe>& probes);

// Each channel within tolerance.
::testing::AssertionResult sameColour(SDL_Color actual, SDL_Color expected, int tolerance = 3);

}  // namespace desktop::testing
