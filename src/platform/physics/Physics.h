#pragma once

#include <cstddef>
#include <cstdint>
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
//
// A step holds at most kMostContacts: 20,000 overlapping triggers on bodies
// would pair each with each (200 million contacts). Past it the pairs found
// last are left out, and the log says so once.
class Physics {
public:
    static constexpr std::size_t kMostContacts = 10000;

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
        // The pair's slot indices, lower first: contacts are kept sorted by it.
        std::uint64_t key = 0;
    };
    // What a collider needs during one step, read once.
    struct Placed {
        Collider* collider;
        const Object* owner;
        Bounds bounds;
        bool body;
        bool trigger;
    };
    struct Event {
        Id a, b;
        int kind;  // 0 enter, 1 stay, 2 exit
    };

    static bool meet(const Placed& a, const Placed& b);
    void findPairs();
    // The same pairs found from the few colliders that carry a body.
    void findPairsOfBodies();
    // Adds a pair found; false once the step holds as many as it may.
    bool addPair(std::uint32_t i, std::uint32_t j);
    void touch(const Placed& a, const Placed& b);
    void deliverEvents();

    std::vector<Id> m_colliders;
    // Whether each of m_colliders is carried by a body, as the tree stood
    // at Object::treeChanges() == m_bodiesAsOf: bodies come and go rarely,
    // and looking for one walks every parent's components.
    std::vector<char> m_carried;
    bool m_anyCarried = false;
    std::uint64_t m_bodiesAsOf = ~std::uint64_t{0};
    std::vector<Contact> m_contacts;
    std::uint64_t m_stepCount = 0;
    // Scratch kept between steps, so a step does not allocate once it has
    // reached its size.
    std::vector<Placed> m_placed;
    std::vector<std::uint32_t> m_byLeftEdge;
    std::vector<std::uint32_t> m_bodies;
    std::vector<std::uint64_t> m_pairs;
    std::vector<Contact> m_added;
    std::vector<Event> m_events;
    bool m_toldTooMany = false;
};

}  // namespace engine
