#pragma once

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

struct Bounds {
    Vec3 min, max;
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// A collider takes part in trigger contacts and ray casts while it is
// enabled on an active object.
class Collider : public Component {
public:
    bool isTrigger = false;

    virtual Bounds worldBounds() const = 0;
    // Distance along the ray to the entry point, if the ray hits within maxDistance.
    bool raycast(const Ray& ray, float maxDistance, float& distance) const;

    void onEnable() override;
    void onDisable() override;
};

// An axis-aligned box in the object's space: rotation is not applied, which
// is what a flat 2D scene needs; scale is.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    TB_TYPE(BoxCollider)
    static void declare(ClassDecl<BoxCollider>& d);

    Vec3 size = {1, 1, 1};
    Vec3 center;

    Bounds worldBounds() const override;
};

// Marks an object as a physics body. Bodies do not fall or collide here:
// they only make trigger contacts possible (see Physics).
class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    TB_TYPE(Rigidbody)
    static void declare(ClassDecl<Rigidbody>& d);

    bool isKinematic = true;
    bool useGravity = false;
};

}  // namespace engine
