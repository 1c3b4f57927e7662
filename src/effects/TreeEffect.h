#pragma once

#include "frame/BannerTrio.h"

namespace game {

// A tree the scenes may wire a tap to; it does nothing of its own.
class TreeEffect final : public PlainBannerOf<TreeEffect> {
public:
    TB_TYPE(TreeEffect)
    static void declare(engine::ClassDecl<TreeEffect>& d) {
        declareBanner(d);
        d.method("TreeObjEfect", &TreeEffect::TreeObjEfect);
    }

    // Kept so the taps wired to it find it.
    void TreeObjEfect() {}
};

}  // namespace game
