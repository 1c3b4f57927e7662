#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/reflect/Arg.h"
#include "platform/scene/Component.h"

namespace engine {

class Scene;

// A named node of a scene: tag, active flag, transform, children, components.
class Object {
public:
    Object();  // the inert stand-in; real objects come from a Scene
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Id id() const { return m_id; }
    Scene* scene() const { return m_scene; }
    bool isSentinel() const { return m_scene == nullptr; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    // Transform. Rotations are Euler angles in degrees.
    Vec3 localPosition() const { return m_localPosition; }
    // Asks the processor for what a transform write touches, ahead of time:
    // for a system about to move many objects in a row.
    void prefetchTransform() const {
        __builtin_prefetch(&m_localPosition, 1);
    }
    void setLocalPosition(Vec3 position) {
        m_localPosition = position;
        markMoved();
    }
    Vec3 position() const;
    void setPosition(Vec3 position);
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 scale) {
        m_localScale = scale;
        markMoved();
    }
    Vec3 lossyScale() const;
    Vec3 localEulerAngles() const { return m_localEuler; }
    void setLocalEulerAngles(Vec3 degrees) {
        m_localEuler = degrees;
        markMoved();
    }
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Quat rotation() const;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Position, rotation and scale in the world. Kept until this object or
    // one above it moves, so asking many times in a frame costs one walk.
    const Pose& worldPose() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Hierarchy.
    ObjectRef parent() const { return ObjectRef(m_parent); }
    Object* parentPtr() const { return m_parent; }
    void setParent(Object* parent, bool worldPositionStays = true);
    void setParent(const ObjectRef& parent, bool worldPositionStays = true) {
        setParent(parent.get(), worldPositionStays);
    }
    int childCount() const { return static_cast<int>(m_children.size()); }
    ObjectRef child(int index) const;  // reports a missing child
    const std::vector<Object*>& children() const { return m_children; }
    // Exact, case-sensitive; "a/b" walks down.
    ObjectRef findChild(std::string_view path) const;
    void setSiblingIndex(int index);
    bool isChildOf(const Object& ancestor) const;
    std::string path() const;

    // Components.
    template <class T>
    T* findComponent() const {
        for (auto& c : m_components)
            if (!c->destroying())
                if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> getComponent() const { return Ref<T>(findComponent<T>()); }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->destroying())
                if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T& addComponent() {
        return static_cast<T&>(attach(std::make_unique<T>()));
    }
    // By class name, as scene files and tools name them; null if unknown.
    Component* addComponent(std::string_view typeName);
    Component& attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Call by name on every behaviour here that has the method.
    void sendMessage(std::string_view method, const Arg& arg = {});

    // Goes up whenever a component joins or leaves an object or an object
    // gets another parent: a holder of facts about the tree that saw the same
    // count knows they still hold.
    static std::uint64_t treeChanges() { return s_treeChanges; }

private:
    // The cached poses of this object and everything below it are stale.
    // The world pose, this one's and its children's, to be worked out again.
    // Most moves find it stale already (nothing read it since): no call then.
    void markMoved() {
        if (m_poseFresh) markPoseStale();
    }
    void markPoseStale();

    friend class Scene;
    friend class Component;

    void refreshActiveInHierarchy(bool parentActive);

    static inline std::uint64_t s_treeChanges = 0;

    Scene* m_scene = nullptr;
    Id m_id;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_keepAlive = false;
    bool m_destroying = false;
    // What a move, turn or scale writes shares one cache line, so a system
    // stepping many objects touches one line of each.
    alignas(64) Vec3 m_localPosition;
    Vec3 m_localEuler;
    Vec3 m_localScale = Vec3::one();
    // Fresh only when every parent's is: a stale parent means stale children.
    mutable bool m_poseFresh = false;
    mutable Pose m_pose;
    Object* m_parent = nullptr;
    std::vector<Object*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
Ref<T> Component::getComponent() const {
    return object().getComponent<T>();
}

}  // namespace engine
