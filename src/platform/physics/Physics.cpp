#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

namespace {

Collider* resolve(Id id) { return static_cast<Collider*>(static_cast<Component*>(slots().get(id))); }

bool live(const Collider* c) { return c && c->isActiveAndEnabled(); }

bool hasBody(const Object& o) {
    for (const Object* at = &o; at; at = at->parentPtr())
        if (at->findComponent<Rigidbody>()) return true;
    return false;
}

bool usable(const Collider* c) { return c && !c->destroying(); }

// A hook may add or remove components, or destroy either side at once, so
// both colliders are looked up again before every hook.
template <class Hook>
void deliver(Id selfId, Id otherId, Hook hook) {
    for (std::size_t i = 0;; ++i) {
        Collider* self = resolve(selfId);
        Collider* other = resolve(otherId);
        if (!usable(self) || !usable(other)) return;
        Object& owner = self->object();
        if (i >= owner.components().size()) return;
        Component* c = owner.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        ContentContext::Scope scope(c->type().name, "trigger");
        hook(*c, *other);
    }
}

}  // namespace

void Physics::add(Collider& collider) {
    if (std::find(m_colliders.begin(), m_colliders.end(), collider.id()) == m_colliders.end())
        m_colliders.push_back(collider.id());
}

void Physics::remove(Collider& collider) { std::erase(m_colliders, collider.id()); }

void Physics::step() {
    ++m_stepCount;
    std::erase_if(m_colliders, [](Id id) { return !live(resolve(id)); });

    struct Event {
        Id a, b;
        int kind;  // 0 enter, 1 stay, 2 exit
    };
    static thread_local std::vector<Event> events;
    events.clear();
    // Nothing moves during the pass (hooks run after it), so each collider's
    // box and body are read once.
    struct Placed {
        Collider* collider;
        Bounds bounds;
        bool body;
    };
    static thread_local std::vector<Placed> placed;
    placed.clear();
    for (Id id : m_colliders) {
        Collider* c = resolve(id);
        placed.push_back({c, c->worldBounds(), hasBody(c->object())});
    }

    for (std::size_t i = 0; i < placed.size(); ++i) {
        Collider* a = placed[i].collider;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            Collider* b = placed[j].collider;
            if (&a->object() == &b->object()) continue;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!placed[i].bounds.overlaps(placed[j].bounds)) continue;
            if (!placed[i].body && !placed[j].body) continue;
            auto it = std::find_if(m_contacts.begin(), m_contacts.end(), [&](const Contact& c) {
                return (c.a == a->id() && c.b == b->id()) || (c.a == b->id() && c.b == a->id());
            });
            if (it == m_contacts.end()) {
                m_contacts.push_back({a->id(), b->id(), m_stepCount});
                events.push_back({a->id(), b->id(), 0});
            } else {
                it->seen = m_stepCount;
                events.push_back({it->a, it->b, 1});
            }
        }
    }
    for (auto& contact : m_contacts) {
        if (contact.seen == m_stepCount) continue;
        if (live(resolve(contact.a)) && live(resolve(contact.b))) events.push_back({contact.a, contact.b, 2});
        contact.seen = 0;
    }
    std::erase_if(m_contacts, [](const Contact& c) { return c.seen == 0; });

    // Hooks run after the pass; either side may be gone by its turn.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event e = events[i];
        for (int side = 0; side < 2; ++side) {
            const Id self = side == 0 ? e.a : e.b;
            const Id other = side == 0 ? e.b : e.a;
            switch (e.kind) {
                case 0: deliver(self, other, [](Component& c, Collider& o) { c.onTriggerEnter(o); }); break;
                case 1: deliver(self, other, [](Component& c, Collider& o) { c.onTriggerStay(o); }); break;
                default: deliver(self, other, [](Component& c, Collider& o) { c.onTriggerExit(o); }); break;
            }
        }
    }
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) const {
    std::vector<RaycastHit> hits;
    for (Id id : m_colliders) {
        Collider* c = resolve(id);
        if (!live(c)) continue;
        float distance = 0;
        if (c->raycast(ray, maxDistance, distance))
            hits.push_back({c, &c->object(), distance, ray.origin + ray.direction * distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

bool Physics::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const auto hits = raycastAll(ray, maxDistance);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
