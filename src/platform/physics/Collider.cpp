/*
 * Keeps colliders registered with physics while they are enabled, and casts rays against their
 * axis-aligned world bounds.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace engine {

void BoxCollider::declare(ClassDecl<BoxCollider>& d) {
    d.field("size", &BoxCollider::size).field("center", &BoxCollider::center).field("isTrigger", &BoxCollider::isTrigger);
}

void Rigidbody::declare(ClassDecl<Rigidbody>& d) {
    d.field("isKinematic", &Rigidbody::isKinematic).field("useGravity", &Rigidbody::useGravity);
}

TB_REGISTER(BoxCollider)
TB_REGISTER(Rigidbody)

void Collider::onEnable() { engine().physics().add(*this); }

void Collider::onDisable() { engine().physics().remove(*this); }

// Narrows tMin to tMax, the stretch of the ray inside the box, axis by axis; once it is empty the
// ray misses. From z -10 straight along z to a box from -0.5 to 0.5 the stretch is 9.5 to 10.5, so
// distance is 9.5. A start inside the box gives 0, a box behind the ray is missed, and distance is
// written only on a hit.
bool Collider::raycast(const Ray& ray, float maxDistance, float& distance) const {
    const Bounds b = worldBounds();
    float tMin = 0.0f;
    float tMax = maxDistance;
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float dir[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z};
    const float hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing would blow up, and the ray can hit only if it
        // starts between them.
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / dir[axis];
        float t2 = (hi[axis] - origin[axis]) / dir[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

Bounds BoxCollider::worldBounds() const {
    const Object::Pose& pose = object().worldPose();
    const Vec3 scale = pose.scale;
    const Vec3 centre = pose.position + Vec3::scale(scale, center);
    // The absolute value keeps min below max under a mirroring scale: size 2 at scale -3 gives a
    // half of 3.
    const Vec3 half = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                       std::fabs(size.z * scale.z) * 0.5f};
    return {centre - half, centre + half};
}

}  // namespace engine
