#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Swings its button endlessly between 5 and -5 degrees (from a scene rotation of 0) at 45 degrees a
// second.
class ButtonEffect final : public engine::BehaviourOf<ButtonEffect> {
public:
    TB_TYPE(ButtonEffect)

    void start() override;
};

}  // namespace game
