#pragma once

#include "frame/BannerTrio.h"

namespace game {

// Shakes its object every 2 seconds, the first time tym seconds after it
// starts: a rotation punch and two small hops on the spot.
class Shake final : public PlainBannerOf<Shake> {
public:
    TB_TYPE(Shake)
    static void declare(engine::ClassDecl<Shake>& d) {
        declareBanner(d);
        d.field("tym", &Shake::tym).method("Effect", &Shake::Effect);
    }

    float tym = 0;

    void start() override;
    void Effect();
};

}  // namespace game
