#pragma once

#include "platform/reflect/ClassDecl.h"

namespace engine {

class Camera;
class Scene;

// Marks the 2D toolkit's camera object: toolkit widgets that have no camera
// of their own look through the Camera beside this marker.
class ToolkitCamera final : public ComponentOf<ToolkitCamera> {
public:
    TB_TYPE(ToolkitCamera)

    void onEnable() override;
    void onDisable() override;

    // The Camera on the first active object with an enabled marker, or null.
    static Camera* find(const Scene& scene);
};

}  // namespace engine
