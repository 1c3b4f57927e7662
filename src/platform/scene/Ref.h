#pragma once

#include <string_view>
#include <type_traits>

#include "platform/core/Handle.h"

namespace engine {

class Object;
class Component;

// Writes the one debug-log line for a use of something missing, naming the
// behaviour and method that used it (see ContentContext).
void reportMissing(std::string_view what);
void reportMissingElement(std::string_view arrayLabel, long index, long size);

// The component as a T, or null (defined with the type tables, ClassDecl.h).
template <class T>
T* componentCast(Component* component);

template <class T>
std::string_view typeLabelOf() {
    if constexpr (std::is_same_v<T, Object>)
        return "object";
    else
        return T::typeName();
}

// The inert stand-in handed out when an empty reference is used: calls on it
// reach nothing of the game, so a content error never crashes.
template <class T>
T& sentinelOf() {
    static T sentinel;
    return sentinel;
}

// A reference to a scene object or component that reads as empty once its
// target is gone. Using an empty one reports and does nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(target ? target->id() : Id{}) {}
    explicit Ref(Id id, const char* label = nullptr) : m_id(id), m_label(label) {}

    T* get() const {
        void* raw = slots().get(m_id);
        if (!raw) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return static_cast<Object*>(raw);
        else if constexpr (std::is_same_v<T, Component>)
            return static_cast<Component*>(raw);
        else
            return componentCast<T>(static_cast<Component*>(raw));
    }

    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const {
        if (T* target = get()) return target;
        reportMissing(m_label ? std::string_view(m_label) : typeLabelOf<T>());
        return &sentinelOf<T>();
    }
    T& operator*() const { return *operator->(); }

    Id id() const { return m_id; }
    const char* label() const { return m_label; }
    void setLabel(const char* label) { m_label = label; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    Id m_id;
    const char* m_label = nullptr;
};

using ObjectRef = Ref<Object>;

}  // namespace engine
