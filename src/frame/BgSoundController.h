#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// The background-music keeper. The first one to wake keeps its object (and the
// music it carries) alive across scene loads; every later copy removes its own
// object as it wakes, so coming back to a scene never starts the music twice.
// What plays is the object's sound source, set by the scene.
class BgSoundController final : public engine::BehaviourOf<BgSoundController> {
public:
    TB_TYPE(BgSoundController)

    // The keeper that won; empty until one has woken.
    static engine::Ref<BgSoundController> Instance() { return instance; }

    void awake() override;

private:
    static inline engine::Ref<BgSoundController> instance;
};

}  // namespace game
