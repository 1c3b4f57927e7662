#include "platform/render/ToolkitCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

#include <vector>

namespace engine {

TB_REGISTER(ToolkitCamera)

namespace {

// The markers that are active and enabled, of every scene: each button of a
// level asks as it starts, and a walk of the whole scene for each was much of
// a level's start.
std::vector<Id>& liveMarkers() {
    static std::vector<Id> ids;
    return ids;
}

}  // namespace

void ToolkitCamera::onEnable() { liveMarkers().push_back(id()); }

void ToolkitCamera::onDisable() { std::erase(liveMarkers(), id()); }

Camera* ToolkitCamera::find(const Scene& scene) {
    Camera* only = nullptr;
    int found = 0;
    for (Id id : liveMarkers()) {
        const auto* marker = static_cast<const Component*>(slots().get(id));
        if (!marker || marker->object().scene() != &scene) continue;
        if (Camera* camera = marker->object().findComponent<Camera>()) {
            only = camera;
            ++found;
        }
    }
    if (found <= 1) return only;
    // Several: the first in the tree, as a walk finds it.
    Camera* first = nullptr;
    scene.findFirst([&first](Object& o) {
        if (!o.activeInHierarchy()) return false;
        auto* marker = o.findComponent<ToolkitCamera>();
        if (!marker || !marker->enabled()) return false;
        first = o.findComponent<Camera>();
        return first != nullptr;
    });
    return first;
}

}  // namespace engine
