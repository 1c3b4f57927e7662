#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Ref.h"

namespace engine {

class Object;
class Collider;
class Engine;

// A touch or mouse pointer as it reaches a pressed object.
struct PointerEvent {
    int fingerId = -1;      // -1 for the mouse
    Vec2 screenPosition;    // pixels, origin bottom left
    Vec3 worldPosition;     // through the main camera, depth 0
};

// What a pressed component does with a finger that moves on: nothing of its
// own, follow it (a drag handle), or scroll what lies behind (a scroll view).
// A press on something that does not follow the finger becomes a scroll once
// the finger has moved further than a small slop and a scroller lies under
// the press point: the press is cancelled and the scroller takes the finger.
enum class DragRole { None, Follows, Scrolls };

// Anything attached to a scene object. Hooks run on the engine's main thread
// in the frame order described in docs/ENGINE.md.
class Component {
public:
    Component() = default;
    // A copy takes the settings, never the identity or the owner.
    Component(const Component& other) : m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const TypeInfo& type() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    Id id() const { return m_id; }
    // The owner; a component not attached anywhere answers with the inert
    // stand-in object.
    Object& object() const;
    ObjectRef objectRef() const;
    // Asked by most updates every frame, so kept at hand from the attach on.
    Engine& engine() const { return m_engine ? *m_engine : unattachedEngine(); }
    bool attached() const { return m_object != nullptr; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroying() const { return m_destroying; }
    // Destroyed or asked to be (at the end of the frame, or after a delay).
    bool leaving() const { return m_destroying || m_destroyAsked; }

    template <class T>
    Ref<T> getComponent() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // The press became a scroll of something behind: no release will come.
    virtual void onPointerCancel(const PointerEvent&) {}
    virtual DragRole dragRole() const { return DragRole::None; }

    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

private:
    friend class Object;
    friend class Scene;

    static Engine& unattachedEngine();

    Id m_id;
    Object* m_object = nullptr;
    Engine* m_engine = nullptr;  // its object's scene's, which never changes
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableSent = false;  // onEnable delivered, onDisable owed
    bool m_destroying = false;
    bool m_destroyAsked = false;
    // Its type table, read as it joins a scene: every update names its class,
    // and whether the class has an update of its own is read there too.
    const TypeInfo* m_joinedAs = nullptr;
};

}  // namespace engine

#define TB_TYPE(T) \
    static std::string_view typeName() { return #T; }
