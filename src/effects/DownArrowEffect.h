#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Bobs its object endlessly 0.2 below where it starts and back.
class DownArrowEffect final : public engine::BehaviourOf<DownArrowEffect> {
public:
    TB_TYPE(DownArrowEffect)

    void start() override;
};

}  // namespace game
