// Any bytes as a scene file, with every behaviour of the game registered:
// it loads or is refused with a message, and a loaded scene runs 30 frames
// (with the back key once), each drawn by the software renderer into a small
// picture, without a crash, a hang, a sanitizer report or running past the
// memory cap scripts/fuzz sets.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/FontFile.h"
#include "desktop/OffscreenCanvas.h"
#include "desktop/SceneRenderer.h"
#include "headless/HeadlessBackend.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"

namespace {

constexpr std::string_view kSceneName = "Fuzz";
constexpr int kFrames = 30;
constexpr int kBackKeyFrame = 10;
// Small, so that a frame is quick; what a scale or size does past it is the point.
constexpr int kDrawWidth = 128, kDrawHeight = 72;

// The fuzz input is the only scene; a behaviour that loads a scene by name
// gets it again, or a refusal.
class OneTextScene : public engine::SceneSource {
public:
    explicit OneTextScene(std::string_view text) : m_text(text) {}
    bool contains(std::string_view name) const override { return name == kSceneName; }
    bool build(std::string_view name, engine::Scene& scene, std::string& error) override {
        if (name != kSceneName) {
            error = "not in this run";
            return false;
        }
        return engine::JsonSceneSource::buildFromText(m_text, "scenes/Fuzz.json", scene, error);
    }

private:
    std::string_view m_text;
};

// One picture and renderer for the whole run: its raster threads and fonts
// are made once, and what it keeps between inputs is bounded as in a game.
struct Drawing {
    desktop::OffscreenCanvas canvas{kDrawWidth, kDrawHeight};
    desktop::SceneRenderer renderer{canvas.renderer(), std::string(TB_CONTENT_DIR) + "/art", desktop::findFontFiles()};
    engine::GameArea area = engine::GameArea::fit(kDrawWidth, kDrawHeight);
    Drawing() { renderer.setSoftwareTarget(canvas.surface()); }
    void draw(engine::Engine& engine) {
        engine.setScreenSize(area.size());
        renderer.draw(engine, area);
        renderer.finishRasters();
        canvas.finish();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    headless::BackendSettings settings;
    settings.contentDir = TB_CONTENT_DIR;
    settings.buildList = {std::string(kSceneName)};
    headless::HeadlessBackend backend(settings, std::make_unique<OneTextScene>(text));
    std::string error;
    if (!backend.loadScene(kSceneName, error)) return 0;
    static Drawing drawing;
    for (int frame = 0; frame < kFrames && !backend.quitRequested(); ++frame) {
        if (frame == kBackKeyFrame) backend.engine().input().backKey();
        backend.step(1.0 / 60.0);
        drawing.draw(backend.engine());
    }
    return 0;
}
