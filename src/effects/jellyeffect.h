#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Wobbles its object like jelly: a short squeeze whose first pass hands over
// to an endless wobble between wide-and-flat and narrow-and-tall.
class jellyeffect final : public engine::BehaviourOf<jellyeffect> {
public:
    TB_TYPE(jellyeffect)
    static void declare(engine::ClassDecl<jellyeffect>& d) { d.method("scaleeffect", &jellyeffect::scaleeffect); }

    void start() override;
    // Reached when the squeeze's first pass ends; replaces the squeeze.
    void scaleeffect();
};

}  // namespace game
