#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Spins its object clockwise without end at 45 degrees a second.
class LoopRotate final : public engine::BehaviourOf<LoopRotate> {
public:
    TB_TYPE(LoopRotate)

    void start() override;
};

}  // namespace game
