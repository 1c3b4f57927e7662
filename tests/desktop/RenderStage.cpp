/*
 * Builds a small scene from JSON text, draws it offscreen and compares the resulting pixels with
 * expected colours. The constructor loads the scene and fits the game area to the canvas. A draw
 * must come before pixels are read, since a lookup only converts a world point to a canvas pixel
 * and draws nothing itself.
 */
#include "desktop/RenderStage.h"

#include <cstdlib>

#include "desktop/FontFile.h"
#include "platform/content/JsonSceneSource.h"

namespace desktop::testing {

RenderStage::RenderStage(std::string_view objects, int width, int height) : m_canvas(width, height) {
    // The comma is added only when objects follow, as a trailing one would be invalid JSON.
    const std::string text = std::string(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 4.5, "background": "#ffffff"}]})") +
                             (objects.empty() ? "" : ",") + std::string(objects) + "]}";
    std::string error;
    // Constructors cannot use the ASSERT macros, so a failure here is recorded and construction
    // goes on.
    EXPECT_TRUE(engine::JsonSceneSource::buildFromText(text, "scenes/Stage.json", m_engine.scene(), error)) << error;
    EXPECT_TRUE(m_canvas.ok()) << m_canvas.error();
    m_renderer = std::make_unique<SceneRenderer>(m_canvas.renderer(), kFixtureArt, findFontFiles());
    // As the game's own offscreen runs draw.
    m_renderer->setSoftwareTarget(m_canvas.surface());
    m_area = engine::GameArea::fit(static_cast<float>(width), static_cast<float>(height));
}

void RenderStage::draw() { draw(m_area); }

void RenderStage::draw(const engine::GameArea& area) {
    m_engine.setScreenSize(area.size());
    m_renderer->draw(m_engine, area);
}

SDL_Color RenderStage::at(float x, float y) {
    // The camera's half height of 4.5 makes the area 9 units high. On 160 x 90, (-3.5, 1) gives 10
    // pixels a unit and pixel (45, 35), as rows count downwards.
    const float perUnit = m_area.height / 9;
    return pixel(static_cast<int>(m_area.x + m_area.width / 2 + x * perUnit),
                 static_cast<int>(m_area.y + m_area.height / 2 - y * perUnit));
}

void expectColours(RenderStage& stage, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE("at world (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        EXPECT_TRUE(sameColour(stage.at(p.x, p.y), p.expected));
    }
}

::testing::AssertionResult sameColour(SDL_Color actual, SDL_Color expected, int tolerance) {
    // A difference equal to the tolerance still matches: with 3, 252 passes for 255 and 251 does
    // not.
    const auto off = [&](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (!off(actual.r, expected.r) && !off(actual.g, expected.g) && !off(actual.b, expected.b) &&
        !off(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << "), expected (" << int(expected.r)
                                         << ", " << int(expected.g) << ", " << int(expected.b) << ", "
                                         << int(expected.a) << ")";
}

}  // namespace desktop::testing
