#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Bobs its object endlessly 0.2 down and to the left of where it starts and back.
class arrowneweffect final : public engine::BehaviourOf<arrowneweffect> {
public:
    TB_TYPE(arrowneweffect)

    void start() override;
};

}  // namespace game
