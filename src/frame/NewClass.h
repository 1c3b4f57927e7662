#pragma once

#include "frame/BannerTrio.h"

namespace game {

// The scene-completion banner alone, in its plain form.
class NewClass final : public PlainBannerOf<NewClass> {
public:
    TB_TYPE(NewClass)
    static void declare(engine::ClassDecl<NewClass>& d) { declareBanner(d); }
};

}  // namespace game
