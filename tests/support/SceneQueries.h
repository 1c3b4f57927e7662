#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine::testkit {

// The first component of type T in the scene, in scene order, or null.
template <class T>
T* firstComponentOf(const Scene& scene) {
    T* found = nullptr;
    scene.forEachObject([&](Object& o) {
        if (!found) found = o.findComponent<T>();
    });
    return found;
}

}  // namespace engine::testkit
