// Any bytes as a scene file, with every behaviour of the game registered:
// it loads or is refused with a message, and a loaded scene runs 30 frames
// (with the back key once) without a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "headless/HeadlessBackend.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"

namespace {

constexpr std::string_view kSceneName = "Fuzz";
constexpr int kFrames = 30;
constexpr int kBackKeyFrame = 10;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    headless::BackendSettings settings;
    settings.contentDir = TB_CONTENT_DIR;
    settings.buildList = {std::string(kSceneName)};
    headless::HeadlessBackend backend(settings, std::make_unique<OneTextScene>(text));
    std::string error;
    if (!backend.loadScene(kSceneName, error)) return 0;
    for (int frame = 0; frame < kFrames && !backend.quitRequested(); ++frame) {
        if (frame == kBackKeyFrame) backend.engine().input().backKey();
        backend.step(1.0 / 60.0);
    }
    return 0;
}
