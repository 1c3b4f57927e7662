/*
 * Keeps the nodes of a scene tree consistent: parent links, active state, cached world poses and
 * owned components. Position, rotation and scale are stored relative to the parent; world values
 * are worked out on demand by walking up, and a move marks the cached ones below as stale. Changes
 * of active state run down the tree, and the scene is told of the components affected so that it
 * can send their hooks. A new component is set up here first and then registered with the scene.
 */
#include "platform/scene/Object.h"

#include <algorithm>

#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Scene.h"

namespace engine {

Object::Object() : m_name("(missing)") {}

Object::Object(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {
    m_id = slots().add(this);
}

Object::~Object() {
    if (m_id) slots().remove(m_id);
}

void Object::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    refreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

// An object is active when it and everything above it are. Its own components are refreshed before
// those of its children.
void Object::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    const bool changed = now != m_activeInHierarchy;
    m_activeInHierarchy = now;
    if (changed && m_scene)
        for (std::size_t i = 0; i < m_components.size(); ++i) m_scene->refreshComponent(*m_components[i]);
    for (Object* child : m_children) child->refreshActiveInHierarchy(now);
}

// The parent's pose is made fresh first, which keeps the rule that a fresh pose has only fresh
// ones above it. With an unrotated parent at x 10 and scale 2, a local x of 1 gives 10 + 2 * 1 =
// 12.
const Object::Pose& Object::worldPose() const {
    if (m_poseFresh) return m_pose;
    const Quat local = Quat::fromEuler(m_localEuler);
    if (!m_parent) {
        m_pose = {m_localPosition, local, m_localScale};
    } else {
        const Pose& up = m_parent->worldPose();
        m_pose = {up.position + up.rotation.rotate(Vec3::scale(up.scale, m_localPosition)), up.rotation * local,
                  Vec3::scale(up.scale, m_localScale)};
    }
    m_poseFresh = true;
    return m_pose;
}

// The walk stops at a child that is already stale, because everything below it is stale too.
void Object::markPoseStale() {
    m_poseFresh = false;
    for (Object* child : m_children) child->markMoved();
}

Quat Object::rotation() const { return worldPose().rotation; }

Vec3 Object::lossyScale() const { return worldPose().scale; }

Vec3 Object::transformPoint(Vec3 local) const {
    const Pose& pose = worldPose();
    return pose.position + pose.rotation.rotate(Vec3::scale(pose.scale, local));
}

// Undoes transformPoint in reverse order: position, rotation, scale. For an unrotated object at x
// 10 with scale 2, world x 12 gives (12 - 10) / 2 = 1. An axis with zero scale cannot be undone
// and yields 0.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
    const Pose& pose = worldPose();
    const Vec3 rotated = pose.rotation.inverse().rotate(world - pose.position);
    const Vec3 s = pose.scale;
    const auto safeDiv = [](float v, float d) { return d == 0 ? 0.0f : v / d; };
    return {safeDiv(rotated.x, s.x), safeDiv(rotated.y, s.y), safeDiv(rotated.z, s.z)};
}

Vec3 Object::position() const { return worldPose().position; }

void Object::setPosition(Vec3 world) {
    setLocalPosition(m_parent ? m_parent->inverseTransformPoint(world) : world);
}

Vec3 Object::eulerAngles() const { return m_parent ? rotation().toEuler() : m_localEuler; }

void Object::setEulerAngles(Vec3 degrees) {
    if (!m_parent) {
        setLocalEulerAngles(degrees);
        return;
    }
    setLocalEulerAngles((m_parent->rotation().inverse() * Quat::fromEuler(degrees)).toEuler());
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    if (isSentinel() || parent == m_parent || parent == this) return;
    // A parent from below this object would close a loop, and the walks up through m_parent would
    // not end.
    if (parent && (parent->isSentinel() || parent->isChildOf(*this))) return;
    // Read before the links change, since these values are worked out through the old parent.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    if (m_parent)
        std::erase(m_parent->m_children, this);
    else
        m_scene->dropRoot(*this);
    m_parent = parent;
    ++s_treeChanges;
    // The reads above left the pose fresh, so this does mark it stale; otherwise setPosition and
    // later reads could use a pose from the old parent.
    markMoved();
    if (m_parent)
        m_parent->m_children.push_back(this);
    else
        m_scene->adoptRoot(*this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        // A world scale of 6 under a parent of scale 2 becomes a local 3. Under a parent of scale
        // 0 the world value is kept as the local one.
        const Vec3 parentScale = m_parent ? m_parent->lossyScale() : Vec3::one();
        const auto safeDiv = [](float v, float d) { return d == 0 ? v : v / d; };
        setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Done last, so that hooks sent by the change see the final parent and transform.
    refreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

ObjectRef Object::child(int index) const {
    if (index >= 0 && index < childCount()) return ObjectRef(m_children[static_cast<std::size_t>(index)]);
    debugLog().write(ContentContext::prefix() + "missing child " + std::to_string(index) + " of \"" + m_name +
                     "\" (it has " + std::to_string(childCount()) + ")");
    return {};
}

// An empty path gives this object itself. At each step the first child with the name is taken; if
// the rest of the path fails below it, a later sibling of the same name is not tried.
ObjectRef Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->m_children)
            if (c->m_name == part) {
                next = c;
                break;
            }
        if (!next) return {};
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return ObjectRef(const_cast<Object*>(at));
}

void Object::setSiblingIndex(int index) {
    if (!m_parent) return;
    auto& list = m_parent->m_children;
    std::erase(list, this);
    // Clamped after the removal: among four siblings three remain, so index 9 becomes 3, the last
    // place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor) return true;
    return false;
}

std::string Object::path() const {
    return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    if (isSentinel()) {
        // Kept so the caller has something to talk to; it never runs.
        static std::vector<std::unique_ptr<Component>> strays;
        strays.push_back(std::move(component));
        return c;
    }
    if (c.type().onePerObject) {
        for (auto& existing : m_components) {
            // A component that is leaving does not count, so its replacement can be added before
            // it is gone.
            if (existing->leaving() || &existing->type() != &c.type()) continue;
            debugLog().write("\"" + m_name + "\" already has a " + c.type().name +
                             ": it keeps that one and no second is added");
            return *existing;
        }
    }
    // Owner, engine, id and list entry must be in place before registerComponent, which may run
    // awake and onEnable at once.
    c.m_object = this;
    c.m_engine = &m_scene->engine();
    ++s_treeChanges;
    c.m_id = slots().add(&c);
    m_components.push_back(std::move(component));
    m_scene->registerComponent(c);
    return c;
}

Component* Object::addComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::instance().find(typeName);
    if (!info || !info->create) {
        debugLog().write(ContentContext::prefix() + "unknown component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return &attach(info->create());
}

void Object::sendMessage(std::string_view method, const Arg& arg) {
    if (isSentinel()) return;
    int receivers = 0;
    // Index loop: a receiver may add components to this object.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->destroying()) continue;
        const MethodInfo* info = c->type().method(method);
        if (!info) continue;
        // Counted before the argument check, so a mismatch logs its own line without the "no
        // behaviour" one.
        ++receivers;
        const ArgKind given = argKindOf(arg);
        // A method without a parameter accepts whatever is given, and an int will do for a float.
        const bool fits = info->arg == ArgKind::None || info->arg == given ||
                          (info->arg == ArgKind::Float && given == ArgKind::Int);
        if (!fits) {
            debugLog().write("Call \"" + std::string(method) + "\" on \"" + m_name + "\": " + c->type().name +
                             "." + info->name + " takes " + std::string(argKindName(info->arg)) + ", given " +
                             std::string(argKindName(given)));
            continue;
        }
        ContentContext::Scope scope(c->type().name, info->name);
        info->invoke(*c, arg);
    }
    if (receivers == 0)
        debugLog().write("Call \"" + std::string(method) + "\" on \"" + m_name + "\": no behaviour has this method");
}

}  // namespace engine
