#pragma once

#include "frame/BannerTrio.h"

namespace game {

// A tap gives ObjRotate a rotation punch with the "skratch" sound.
class RotateEffect final : public PlainBannerOf<RotateEffect> {
public:
    TB_TYPE(RotateEffect)
    static void declare(engine::ClassDecl<RotateEffect>& d) {
        declareBanner(d);
        d.field("ObjRotate", &RotateEffect::ObjRotate).method("RotatingEffect", &RotateEffect::RotatingEffect);
    }

    engine::ObjectRef ObjRotate;

    void RotatingEffect();
};

}  // namespace game
