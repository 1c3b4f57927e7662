/*
 * Converts between screen pixels and world units for a view centred on the camera object's
 * position. Both directions pass through a fraction of the screen, u and v, and the half extents
 * that orthographicSize and aspect() give, so one undoes the other while the screen and the size
 * are above zero. The ray and the two world corners are built on screenToWorldPoint.
 */
#include "platform/render/Camera.h"

#include "platform/Engine.h"
#include "platform/scene/Object.h"

namespace engine {

void Camera::declare(ClassDecl<Camera>& d) {
    d.field("orthographicSize", &Camera::orthographicSize)
        .field("background", &Camera::background)
        .field("depth", &Camera::depth);
}

TB_REGISTER(Camera)

float Camera::aspect() const {
    const Vec2 screen = engine().screenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 size = engine().screenSize();
    const Vec3 eye = object().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const float u = size.x > 0 ? screen.x / size.x : 0.5f;
    const float v = size.y > 0 ? screen.y / size.y : 0.5f;
    // With orthographicSize 5 on a 1600 x 900 screen, x = 1200 gives u = 0.75 and halfW = 8.89, so
    // the point lies 4.44 units right of the eye.
    return {eye.x + (u * 2 - 1) * halfW, eye.y + (v * 2 - 1) * halfH, eye.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 size = engine().screenSize();
    const Vec3 eye = object().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const float u = halfW > 0 ? ((world.x - eye.x) / halfW + 1) * 0.5f : 0.5f;
    const float v = halfH > 0 ? ((world.y - eye.y) / halfH + 1) * 0.5f : 0.5f;
    return {u * size.x, v * size.y, world.z - eye.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec3 origin = screenToWorldPoint({screen.x, screen.y, 0});
    return {origin, {0, 0, 1}};
}

Vec2 Camera::worldMin() const {
    const Vec3 p = screenToWorldPoint({0, 0, 0});
    return {p.x, p.y};
}

Vec2 Camera::worldMax() const {
    const Vec2 size = engine().screenSize();
    const Vec3 p = screenToWorldPoint({size.x, size.y, 0});
    return {p.x, p.y};
}

}  // namespace engine
