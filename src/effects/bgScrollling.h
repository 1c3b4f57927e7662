#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace game {

// Scrolls its sprite's texture sideways, speed texture widths a second, and
// plays the "collision" and "partical1" particles in front of it.
class bgScrollling final : public engine::BehaviourOf<bgScrollling> {
public:
    TB_TYPE(bgScrollling)
    static void declare(engine::ClassDecl<bgScrollling>& d) {
        d.field("speed", &bgScrollling::speed).field("savedOffset", &bgScrollling::savedOffset);
    }

    static constexpr int kParticleSortOrder = 50;

    float speed = 0;
    // The texture offset when the behaviour started; put back when it is disabled.
    engine::Vec2 savedOffset;

    void start() override;
    void update() override;
    void onDisable() override;

private:
    void playInFront(const char* emitterName);
};

}  // namespace game
