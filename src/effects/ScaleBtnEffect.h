#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Pulses its button endlessly up to 1.1 times in x and y with an elastic bounce.
class ScaleBtnEffect final : public engine::BehaviourOf<ScaleBtnEffect> {
public:
    TB_TYPE(ScaleBtnEffect)

    void start() override;
};

}  // namespace game
