#pragma once

#include "frame/BannerTrio.h"

namespace game {

// The hint on the next ingredient's button: two small hops on the spot every
// second, from 0.1 seconds after it starts until the level removes it.
class loopJumping final : public PlainBannerOf<loopJumping> {
public:
    TB_TYPE(loopJumping)
    static void declare(engine::ClassDecl<loopJumping>& d) {
        declareBanner(d);
        d.method("JumpingEffect", &loopJumping::JumpingEffect);
    }

    void start() override;
    void JumpingEffect();
};

}  // namespace game
