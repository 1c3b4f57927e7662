#include "platform/physics/Physics.h"

#include <algorithm>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

namespace {

Collider* resolve(Id id) { return static_cast<Collider*>(static_cast<Component*>(slots().get(id))); }

bool live(const Collider* c) { return c && c->isActiveAndEnabled(); }

// Rigidbody has no subclasses, so its type is compared instead of cast:
// this runs for every collider on every step.
bool carriesBody(const Object& o) {
    for (const auto& c : o.components())
        if (!c->destroying() && &c->type() == &typeInfoOf<Rigidbody>()) return true;
    return false;
}

bool hasBody(const Object& o) {
    for (const Object* at = &o; at; at = at->parentPtr())
        if (carriesBody(*at)) return true;
    return false;
}

bool usable(const Collider* c) { return c && !c->destroying(); }

}  // namespace

// Overlapping boxes on different objects, at least one a trigger; whether a
// body is about, the callers know.
bool Physics::meet(const Placed& a, const Placed& b) {
    return a.bounds.overlaps(b.bounds) && (a.trigger || b.trigger) && a.owner != b.owner;
}

namespace {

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
    if (std::find(m_colliders.begin(), m_colliders.end(), collider.id()) == m_colliders.end()) {
        m_colliders.push_back(collider.id());
        m_bodiesAsOf = ~std::uint64_t{0};
    }
}

void Physics::remove(Collider& collider) {
    std::erase(m_colliders, collider.id());
    m_bodiesAsOf = ~std::uint64_t{0};
}

void Physics::step() {
    ++m_stepCount;
    const std::size_t before = m_colliders.size();
    std::erase_if(m_colliders, [](Id id) { return !live(resolve(id)); });
    if (m_colliders.size() != before || Object::treeChanges() != m_bodiesAsOf) {
        m_carried.resize(m_colliders.size());
        for (std::size_t i = 0; i < m_colliders.size(); ++i) m_carried[i] = hasBody(resolve(m_colliders[i])->object());
        m_anyCarried = std::find(m_carried.begin(), m_carried.end(), 1) != m_carried.end();
        m_bodiesAsOf = Object::treeChanges();
    }

    // Every pair needs a body: with none about and no contact to end, a step
    // has nothing to find or deliver.
    if (m_contacts.empty() && !m_anyCarried) return;

    // Nothing moves during the pass (hooks run after it), so what a pair
    // check needs of each collider is read once, into a record of its own.
    // Field by field: a whole record built aside and copied in stalled on its
    // own partial writes.
    m_placed.resize(m_colliders.size());
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Placed& placed = m_placed[i];
        placed.collider = resolve(m_colliders[i]);
        placed.owner = &placed.collider->object();
        placed.bounds = placed.collider->worldBounds();
        placed.body = m_carried[i] != 0;
        placed.trigger = placed.collider->isTrigger;
    }
    m_events.clear();
    m_added.clear();
    findPairs();
    for (std::uint64_t pair : m_pairs) touch(m_placed[pair >> 32], m_placed[pair & 0xffffffffu]);

    for (auto& contact : m_contacts) {
        if (contact.seen == m_stepCount) continue;
        if (live(resolve(contact.a)) && live(resolve(contact.b))) m_events.push_back({contact.a, contact.b, 2});
        contact.seen = 0;
    }
    std::erase_if(m_contacts, [](const Contact& c) { return c.seen == 0; });
    if (!m_added.empty()) {
        m_contacts.insert(m_contacts.end(), m_added.begin(), m_added.end());
        std::sort(m_contacts.begin(), m_contacts.end(),
                  [](const Contact& x, const Contact& y) { return x.key < y.key; });
    }
    deliverEvents();
}

// Sweep and prune along x: only boxes whose x ranges meet are compared. The
// pairs are then put in collider order, so hooks come in the same order as
// if every pair had been checked.
void Physics::findPairs() {
    m_pairs.clear();
    // Every pair needs a body: with few of them (a dragged cup among the
    // hall's triggers) looking from each body beats sorting every box.
    m_bodies.clear();
    for (std::uint32_t i = 0; i < m_placed.size(); ++i)
        if (m_placed[i].body) m_bodies.push_back(i);
    std::size_t depth = 1;
    while ((std::size_t{1} << depth) < m_placed.size()) ++depth;
    if (m_bodies.size() <= depth) {
        findPairsOfBodies();
        return;
    }
    m_byLeftEdge.resize(m_placed.size());
    for (std::uint32_t i = 0; i < m_byLeftEdge.size(); ++i) m_byLeftEdge[i] = i;
    std::sort(m_byLeftEdge.begin(), m_byLeftEdge.end(), [this](std::uint32_t x, std::uint32_t y) {
        const float lx = m_placed[x].bounds.min.x;
        const float ly = m_placed[y].bounds.min.x;
        return lx < ly || (lx == ly && x < y);
    });
    for (std::size_t p = 0; p < m_byLeftEdge.size(); ++p) {
        const std::uint32_t i = m_byLeftEdge[p];
        const Placed& a = m_placed[i];
        for (std::size_t q = p + 1; q < m_byLeftEdge.size(); ++q) {
            const std::uint32_t j = m_byLeftEdge[q];
            const Placed& b = m_placed[j];
            if (b.bounds.min.x > a.bounds.max.x) break;
            if (!meet(a, b) || (!a.body && !b.body)) continue;
            if (!addPair(i, j)) {
                std::sort(m_pairs.begin(), m_pairs.end());
                return;
            }
        }
    }
    std::sort(m_pairs.begin(), m_pairs.end());
}

bool Physics::addPair(std::uint32_t i, std::uint32_t j) {
    if (m_pairs.size() >= kMostContacts) {
        if (!m_toldTooMany)
            debugLog().write("physics: more than " + std::to_string(kMostContacts) +
                             " trigger contacts in one step; the rest are left out");
        m_toldTooMany = true;
        return false;
    }
    m_pairs.push_back((std::uint64_t{std::min(i, j)} << 32) | std::max(i, j));
    return true;
}

void Physics::findPairsOfBodies() {
    for (const std::uint32_t i : m_bodies) {
        const Placed& a = m_placed[i];
        for (std::uint32_t j = 0; j < m_placed.size(); ++j) {
            const Placed& b = m_placed[j];
            // Two bodies meet once, from the first of them.
            if (j == i || (b.body && j < i) || !meet(a, b)) continue;
            if (!addPair(i, j)) {
                std::sort(m_pairs.begin(), m_pairs.end());
                return;
            }
        }
    }
    std::sort(m_pairs.begin(), m_pairs.end());
}

void Physics::touch(const Placed& first, const Placed& second) {
    const Id a = first.collider->id();
    const Id b = second.collider->id();
    const std::uint64_t key = (std::uint64_t{std::min(a.index, b.index)} << 32) | std::max(a.index, b.index);
    auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    // A slot reused by a new collider is a new pair: the old contact lapses.
    for (; it != m_contacts.end() && it->key == key; ++it) {
        if ((it->a == a && it->b == b) || (it->a == b && it->b == a)) {
            it->seen = m_stepCount;
            m_events.push_back({it->a, it->b, 1});
            return;
        }
    }
    m_added.push_back({a, b, m_stepCount, key});
    m_events.push_back({a, b, 0});
}

// Hooks run after the pass; either side may be gone by its turn.
void Physics::deliverEvents() {
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const Event e = m_events[i];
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
