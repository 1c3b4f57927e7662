/*
 * Owns the objects of a scene and drives the life of their components. Attached components are
 * registered here, and refreshComponent compares their state with the hooks already sent, calling
 * awake, onEnable or onDisable as needed; runStarts and runUpdates then serve those that are
 * enabled. While a batch is open these hooks wait, so a group of objects can be built and linked
 * before its code runs. Delayed and end-of-frame destruction is queued and carried out by
 * processDestroys. Released components leave null entries in the lists, which compactComponents
 * removes later.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ContentContext.h"

namespace engine {

Scene::Scene(Engine& engine) : m_engine(engine) {}

Scene::~Scene() {
    // Walks a copy because destroyTree takes each root out of m_roots. Releasing components calls
    // the engine's schedulers, so those must still exist at this point.
    for (Object* root : std::vector<Object*>(m_roots)) destroyTree(*root);
    std::erase_if(m_objects, [](const auto& o) { return o->m_destroying; });
}

Object& Scene::createObject(std::string name, Object* parent) {
    m_objects.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *m_objects.back();
    // A parent from another scene is ignored, and the object becomes a root here.
    if (parent && parent->scene() == this) {
        object.m_parent = parent;
        parent->m_children.push_back(&object);
        object.m_activeInHierarchy = parent->activeInHierarchy();
    } else {
        m_roots.push_back(&object);
    }
    if (m_batchDepth > 0) m_batch.push_back(&object);
    return object;
}

namespace {

// An id as one number, for the map from originals to copies.
std::uint64_t idKey(Id id) { return (std::uint64_t{id.index} << 32u) | id.generation; }

Object& copyTree(Scene& scene, const Object& original, Object* parent, std::unordered_map<std::uint64_t, Id>& map) {
    Object& copy = scene.createObject(original.name(), parent);
    map[idKey(original.id())] = copy.id();
    copy.setTag(original.tag());
    copy.setLocalPosition(original.localPosition());
    copy.setLocalEulerAngles(original.localEulerAngles());
    copy.setLocalScale(original.localScale());
    // Set while the copy has no components yet, so the change sends no hooks.
    copy.setActive(original.activeSelf());
    for (const auto& component : original.components()) {
        if (component->destroying()) continue;
        Component& c = copy.attach(component->clone());
        // Records which copy stands for which original; remapTree uses these pairs to redirect
        // references.
        map[idKey(component->id())] = c.id();
    }
    for (const Object* child : original.children()) copyTree(scene, *child, &copy, map);
    return copy;
}

void remapTree(Object& copy, const std::unordered_map<std::uint64_t, Id>& map) {
    const auto remapOne = [&](const FieldInfo& field, void* ref) {
        const auto it = map.find(idKey(field.getRef(ref)));
        // A reference to something inside the copied tree moves to its copy; one to anything
        // outside is not in the map and keeps its target.
        if (it != map.end()) field.setRef(ref, it->second);
    };
    for (const auto& component : copy.components()) {
        for (const FieldInfo& field : component->type().fields) {
            if (!field.getRef) continue;
            void* address = field.address(*component);
            if (field.isArray) {
                for (std::size_t i = 0, n = field.size(address); i < n; ++i) remapOne(field, field.element(address, i));
            } else {
                remapOne(field, address);
            }
        }
    }
    for (Object* child : copy.children()) remapTree(*child, map);
}

}  // namespace

Object& Scene::instantiate(const Object& original, Object* parent) {
    // The open batch holds back awake and onEnable until the references are remapped; otherwise a
    // hook could act on the original's parts. Inside an outer batch the hooks wait for that one to
    // end.
    beginBatch();
    std::unordered_map<std::uint64_t, Id> map;
    Object& copy = copyTree(*this, original, parent, map);
    // Runs after the whole tree is copied, because a field may refer to an object that is copied
    // later than its holder.
    remapTree(copy, map);
    endBatch();
    return copy;
}

namespace {
// A path such as "a/b" must start in the given list, while a plain name is tried on the whole list
// first and then below each entry. A root named "b" therefore wins over a "b" nested under an
// earlier root.
const Object* findIn(const std::vector<Object*>& list, std::string_view path, bool activeOnly) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const Object* o : list) {
        if (activeOnly && !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name() == first) return o;
        } else if (o->name() == first) {
            // findChild ignores the active state, so the result is tested here; if it fails, the
            // next object with the first name is tried.
            if (Object* found = o->findChild(path.substr(slash + 1)).get())
                if (!activeOnly || found->activeInHierarchy()) return found;
        }
    }
    // A plain name is looked for at every depth, in scene order.
    if (slash == std::string_view::npos)
        for (const Object* o : list) {
            if (activeOnly && !o->activeInHierarchy()) continue;
            if (const Object* found = findIn(o->children(), path, activeOnly)) return found;
        }
    return nullptr;
}
}  // namespace

ObjectRef Scene::find(std::string_view nameOrPath) const {
    return ObjectRef(const_cast<Object*>(findIn(m_roots, nameOrPath, true)));
}

ObjectRef Scene::findAny(std::string_view nameOrPath) const {
    return ObjectRef(const_cast<Object*>(findIn(m_roots, nameOrPath, false)));
}

void Scene::forEachObject(const std::function<void(Object&)>& visit) const {
    findFirst([&](Object& o) {
        visit(o);
        return false;
    });
}

// Visits an object before its children. The live lists are iterated, so the callback must not
// create, reparent or immediately destroy objects.
Object* Scene::findFirst(const std::function<bool(Object&)>& match) const {
    for (Object* root : m_roots)
        if (Object* found = firstInTree(*root, match)) return found;
    return nullptr;
}

Object* Scene::firstInTree(Object& object, const std::function<bool(Object&)>& match) {
    if (match(object)) return &object;
    for (Object* child : object.m_children)
        if (Object* found = firstInTree(*child, match)) return found;
    return nullptr;
}

void Scene::destroy(Object& object, float delaySeconds) {
    if (object.isSentinel()) return;
    // With game time 10 and a delay of 2 the entry falls due at 12. Without a delay it gets -1,
    // which is due at the next processDestroys.
    const double at = delaySeconds > 0 ? m_engine.time().gameTime + delaySeconds : -1.0;
    m_pending.push_back({object.id(), true, at});
}

void Scene::destroy(Component& component, float delaySeconds) {
    if (!component.attached()) return;
    const double at = delaySeconds > 0 ? m_engine.time().gameTime + delaySeconds : -1.0;
    component.m_destroyAsked = true;
    m_pending.push_back({component.id(), false, at});
}

void Scene::destroyImmediate(Object& object) {
    if (object.isSentinel() || object.m_destroying) return;
    destroyTree(object);
    // The memory is freed here, so the caller's reference is dead after the call.
    std::erase_if(m_objects, [](const auto& o) { return o->m_destroying; });
}

void Scene::destroyImmediate(Component& component) {
    if (!component.attached() || component.m_destroying) return;
    Object& owner = component.object();
    releaseComponent(component);
    std::erase_if(owner.m_components, [&](const auto& c) { return c.get() == &component; });
}

// Children go before the object's own components, whose onDestroy can still reach the object by
// reference since its slot is removed last. The objects stay allocated until the caller erases
// those flagged as destroying.
void Scene::destroyTree(Object& object) {
    object.m_destroying = true;
    for (Object* child : std::vector<Object*>(object.m_children)) destroyTree(*child);
    for (std::size_t i = 0; i < object.m_components.size(); ++i) releaseComponent(*object.m_components[i]);
    if (object.m_parent) {
        // A parent that is itself being destroyed keeps its list; just the top of the tree has to
        // unlink itself.
        if (!object.m_parent->m_destroying) std::erase(object.m_parent->m_children, &object);
    } else {
        dropRoot(object);
    }
    std::erase(m_batch, &object);
    slots().remove(object.m_id);
    object.m_id = {};
}

void Scene::releaseComponent(Component& c) {
    if (c.m_destroying) return;
    // Set before the hooks, so that a hook destroying the same component again returns at the test
    // above.
    c.m_destroying = true;
    ++Object::s_treeChanges;
    {
        ContentContext::Scope scope(c.type().name, "onDestroy");
        if (c.m_enableSent) {
            c.m_enableSent = false;
            c.onDisable();
        }
        // A component that never awoke gets no onDestroy.
        if (c.m_awoken) c.onDestroy();
    }
    // Follows the hooks, so anything they started is ended too, and precedes the clearing of the
    // id, by which the schedulers find it.
    m_engine.routines().stopAll(c.id());
    m_engine.invokes().cancel(c.id());
    const auto it = std::find(m_components.begin(), m_components.end(), &c);
    // Nulled instead of erased: runStarts or runUpdates may be walking this list by index.
    if (it != m_components.end()) *it = nullptr;
    if (c.m_joinedAs && c.m_joinedAs->updates)
        if (const auto u = std::find(m_updaters.begin(), m_updaters.end(), &c); u != m_updaters.end()) *u = nullptr;
    m_componentsDirty = true;
    slots().remove(c.m_id);
    c.m_id = {};
}

void Scene::keepAlive(Object& object) {
    if (object.isSentinel()) return;
    // clearForLoad tests the flag on roots alone, so a kept object has to be one.
    if (object.m_parent) object.setParent(nullptr, true);
    object.m_keepAlive = true;
}

void Scene::beginBatch() { ++m_batchDepth; }

void Scene::endBatch() {
    // Just the outermost end goes on: at depth 2 the count drops to 1 and the call returns. An end
    // without a begin is ignored.
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;
    // Taken out of the member first, because hooks below may open a batch of their own.
    const std::vector<Object*> batch = std::move(m_batch);
    m_batch.clear();
    std::vector<Id> ids;
    ids.reserve(batch.size());
    for (Object* o : batch) ids.push_back(o->id());
    // Awake hooks may destroy objects of the batch: look each one up again.
    for (Id id : ids)
        if (auto* o = static_cast<Object*>(slots().get(id)))
            for (std::size_t i = 0; i < o->m_components.size(); ++i) refreshComponent(*o->m_components[i]);
}

void Scene::discardBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;
    const std::vector<Object*> batch = std::move(m_batch);
    m_batch.clear();
    // Starts from the parentless objects, since destroyTree takes their children along.
    for (Object* o : batch)
        if (o->m_id && !o->m_parent) destroyTree(*o);
    std::erase_if(m_objects, [](const auto& o) { return o->m_destroying; });
}

void Scene::registerComponent(Component& component) {
    component.m_joinedAs = &component.type();
    m_components.push_back(&component);
    if (component.m_joinedAs->updates) m_updaters.push_back(&component);
    // Outside a batch, awake and onEnable can run before addComponent returns, so settings these
    // hooks need must be made inside a batch.
    if (m_batchDepth == 0) refreshComponent(component);
}

// Safe to repeat in the same state: the flags record what was sent, and each is set before its
// hook, so a nested refresh does not send it twice.
void Scene::refreshComponent(Component& c) {
    if (c.m_destroying || m_batchDepth > 0) return;
    Object& o = c.object();
    ContentContext::Scope scope(c.type().name, "");
    if (!o.activeInHierarchy()) {
        if (c.m_enableSent) {
            c.m_enableSent = false;
            c.onDisable();
            // Routines end when their object is deactivated.
            m_engine.routines().stopAll(c.id());
        }
        return;
    }
    // Awake needs an active object but not an enabled component, and runs once.
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.awake();
        if (c.m_destroying) return;
    }
    if (c.m_enabled && !c.m_enableSent) {
        c.m_enableSent = true;
        m_startsDue = true;
        c.onEnable();
    } else if (!c.m_enabled && c.m_enableSent) {
        // Unlike deactivating the object, disabling the component does not stop its routines here.
        c.m_enableSent = false;
        c.onDisable();
    }
}

void Scene::adoptRoot(Object& object) { m_roots.push_back(&object); }

void Scene::dropRoot(Object& object) { std::erase(m_roots, &object); }

void Scene::runStarts() {
    if (!m_startsDue) return;
    // Set again by whatever a start enables.
    m_startsDue = false;
    // Components added by a start lie beyond this count and wait for the next call.
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        // One that is disabled now is passed over; enabling it sets m_startsDue again.
        if (!c || c->m_started || !c->m_enableSent || c->m_destroying) continue;
        c->m_started = true;
        ContentContext::Scope scope(c->type().name, "start");
        c->start();
    }
}

void Scene::runUpdates() {
    const std::size_t count = m_updaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_updaters[i];
        // Requiring m_started keeps update from running before start. A null entry is a component
        // released since the last compaction.
        if (!c || !c->m_started || !c->m_enableSent || c->m_destroying) continue;
        ContentContext::Scope scope(c->m_joinedAs->name, "update");
        c->update();
    }
}

// The time must come from the same clock as gameTime, from which the due times were worked out.
void Scene::processDestroys(double now) {
    constexpr double kEpsilon = 1e-7;
    // The size is read anew each round, so a destroy without delay asked for by a hook is handled
    // in this same call.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        // Copied because a hook may add entries and move the vector's storage.
        const PendingDestroy entry = m_pending[i];
        if (entry.at > now + kEpsilon) continue;
        m_pending[i].target = {};
        void* target = slots().get(entry.target);
        // The target may already be gone, for instance when it was queued twice or went with its
        // parent.
        if (!target) continue;
        if (entry.isObject)
            destroyImmediate(*static_cast<Object*>(target));
        else
            destroyImmediate(*static_cast<Component*>(target));
    }
    std::erase_if(m_pending, [](const PendingDestroy& p) { return !p.target; });
    compactComponents();
}

void Scene::clearForLoad() {
    // Kept objects stay, and so does a scene being built in an open batch.
    for (Object* root : std::vector<Object*>(m_roots))
        if (!root->m_keepAlive && std::find(m_batch.begin(), m_batch.end(), root) == m_batch.end()) destroyTree(*root);
    std::erase_if(m_objects, [](const auto& o) { return o->m_destroying; });
    // Requests for kept objects stay queued; those whose target is gone are dropped.
    std::erase_if(m_pending, [](const PendingDestroy& p) { return !slots().get(p.target); });
    compactComponents();
}

// Must not run inside the loops of runStarts or runUpdates: closing the gaps shifts entries, and
// components would be skipped.
void Scene::compactComponents() {
    if (!m_componentsDirty) return;
    std::erase(m_components, nullptr);
    std::erase(m_updaters, nullptr);
    m_componentsDirty = false;
}

}  // namespace engine
