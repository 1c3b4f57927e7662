#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Bobs its object endlessly 0.2 to the right of where it starts and back.
class LeftArrowEffect final : public engine::BehaviourOf<LeftArrowEffect> {
public:
    TB_TYPE(LeftArrowEffect)

    void start() override;
};

}  // namespace game
