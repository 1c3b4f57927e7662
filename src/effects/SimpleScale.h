#pragma once

#include "frame/BannerTrio.h"

namespace game {

// The levels' hint on the thing to use next: shrinks it to 0.8 in x and y and
// back, a second each way, until the level stops its object's tweens.
class SimpleScale final : public PlainBannerOf<SimpleScale> {
public:
    TB_TYPE(SimpleScale)
    static void declare(engine::ClassDecl<SimpleScale>& d) { declareBanner(d); }

    void start() override;
};

}  // namespace game
