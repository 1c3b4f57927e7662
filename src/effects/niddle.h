#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Swings its object endlessly between -5 and 5 degrees (from a scene rotation of 0), 0.7 s each way.
class niddle final : public engine::BehaviourOf<niddle> {
public:
    TB_TYPE(niddle)

    void start() override;
};

}  // namespace game
