#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Bobs its object endlessly 0.2 to the left of where it starts and back.
class rightarrow final : public engine::BehaviourOf<rightarrow> {
public:
    TB_TYPE(rightarrow)

    void start() override;
};

}  // namespace game
