#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    float distance = 0;
    Vec3 point;
};

// Trigger contacts and ray casts over the enabled colliders.
//
// Contact rule: two overlapping colliders on different objects are in
// contact when at least one is a trigger and at least one of the two objects
// (or a parent of it) carries a Rigidbody. Enter comes on the first step of
// an overlap, stay on each later step, exit on the first step without it.
// A pair whose collider was destroyed, disabled or deactivated is dropped
// without an exit.
class Physics {
public:
    void add(Collider& collider);
    void remove(Collider& collider);

    void step();

    // Nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance) const;
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

private:
    struct Contact {
        Id a, b;
        std::uint64_t seen = 0;
    };

    std::vector<Id> m_colliders;
    std::vector<Contact> m_contacts;
    std::uint64_t m_stepCount = 0;
};

}  // namespace engine
