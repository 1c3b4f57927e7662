#pragma once

#include "platform/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace game {

// One object per class kept alive across scene loads. The first copy to
// wake keeps its object and fills keeper; a later copy (the same object put
// in another scene, so that scene can also start the game) switches its
// object off, so nothing of it starts, and removes it. True for the keeper.
template <class T>
bool keepFirstAcrossLoads(T& self, engine::Ref<T>& keeper) {
    engine::Scene& scene = self.engine().scene();
    if (keeper && keeper.get() != &self) {
        // The object goes only at the frame's destruction point, after the
        // start phase: switched off first, the copy never runs a step.
        self.object().setActive(false);
        scene.destroy(self.object());
        return false;
    }
    keeper = engine::Ref<T>(&self);
    scene.keepAlive(self.object());
    return true;
}

}  // namespace game
