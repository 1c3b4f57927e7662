#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassDecl.h"

namespace engine {

// An orthographic camera looking along +z. Screen points are in pixels with
// the origin at the bottom left; orthographicSize is half the visible height.
class Camera final : public ComponentOf<Camera> {
public:
    TB_TYPE(Camera)
    static void declare(ClassDecl<Camera>& d);

    float orthographicSize = 5;
    Color background = {0.96f, 0.93f, 0.86f, 1};
    float depth = 0;  // higher draws later

    float aspect() const;
    // screen.z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;
    // The world rectangle this camera shows.
    Vec2 worldMin() const;
    Vec2 worldMax() const;
};

}  // namespace engine
