#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine {

// A scene object reached by its name; a missing one is reported by that name,
// so the name must outlive the reference (the callers pass literals).
inline ObjectRef namedObject(Scene& scene, const char* name) {
    ObjectRef found = scene.find(name);
    found.setLabel(name);
    return found;
}

// The component of a named scene object: one "missing <name>" line when the
// object or its component is absent.
template <class T>
Ref<T> componentOfNamed(Scene& scene, const char* name) {
    const ObjectRef found = scene.find(name);
    Ref<T> component = found ? found->getComponent<T>() : Ref<T>();
    component.setLabel(name);
    return component;
}

}  // namespace engine
