#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Turns its object once, slowly, through a long clockwise turn, and then leaves it.
class Rotation final : public engine::BehaviourOf<Rotation> {
public:
    TB_TYPE(Rotation)

    void start() override;
};

}  // namespace game
