#pragma once

#include "frame/BannerTrio.h"

namespace game {

// A tap makes ObjJump hop twice on the spot with the "jump" sound; another
// wiring switches the scene's "Scroll View" back on.
class JumpEffect final : public PlainBannerOf<JumpEffect> {
public:
    TB_TYPE(JumpEffect)
    static void declare(engine::ClassDecl<JumpEffect>& d) {
        declareBanner(d);
        d.field("ObjJump", &JumpEffect::ObjJump)
            .method("JumpingEffect", &JumpEffect::JumpingEffect)
            .method("ScrollHandle", &JumpEffect::ScrollHandle);
    }

    engine::ObjectRef ObjJump;

    void JumpingEffect();
    void ScrollHandle();
};

}  // namespace game
