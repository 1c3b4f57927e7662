#include "platform/render/ToolkitCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace engine {

TB_REGISTER(ToolkitCamera)

Camera* ToolkitCamera::find(const Scene& scene) {
    Camera* found = nullptr;
    scene.findFirst([&found](Object& o) {
        if (!o.activeInHierarchy()) return false;
        auto* marker = o.findComponent<ToolkitCamera>();
        if (!marker || !marker->enabled()) return false;
        found = o.findComponent<Camera>();
        return found != nullptr;
    });
    return found;
}

}  // namespace engine
