#include "platform/render/ToolkitCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace engine {

TB_REGISTER(ToolkitCamera)

Camera* ToolkitCamera::find(const Scene& scene) {
    Camera* found = nullptr;
    scene.forEachObject([&found](Object& o) {
        if (found || !o.activeInHierarchy()) return;
        if (auto* marker = o.findComponent<ToolkitCamera>(); marker && marker->enabled())
            found = o.findComponent<Camera>();
    });
    return found;
}

}  // namespace engine
