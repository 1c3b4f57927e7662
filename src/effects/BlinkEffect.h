#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Blinks its sprite for as long as it lives: invisible, then opaque white,
// each for 0.8 to 1.2 seconds drawn afresh.
class BlinkEffect final : public engine::BehaviourOf<BlinkEffect> {
public:
    TB_TYPE(BlinkEffect)
    static void declare(engine::ClassDecl<BlinkEffect>& d) {
        d.field("time", &BlinkEffect::time).method("blinkEffect", &BlinkEffect::blinkEffect);
    }

    // The wait drawn for the current blink phase.
    float time = 0;

    void start() override;
    engine::Routine blinkEffect();
};

}  // namespace game
