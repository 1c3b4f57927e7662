#pragma once

#include "frame/BannerTrio.h"

namespace game {

// The flickering lamp. It blinks with phases of 0.5 to lightspeedcount
// seconds (GameManager); each tap adds a second to that bound, and once the
// bound has passed 4 the next cycle puts it back to 1 and the lamp stays as
// it is until a scene starts it again.
class LightEffect final : public PlainBannerOf<LightEffect> {
public:
    TB_TYPE(LightEffect)
    static void declare(engine::ClassDecl<LightEffect>& d) {
        declareBanner(d);
        d.field("time", &LightEffect::time)
            .method("LightingEffect", &LightEffect::LightingEffect)
            .method("SetLiteClicked", &LightEffect::SetLiteClicked);
    }

    static constexpr float kLongestBound = 4;

    // The wait drawn for the current blink phase.
    float time = 0;

    void start() override;
    engine::Routine LightingEffect();
    // A tap on the lamp.
    void SetLiteClicked();

private:
    float drawPhase();
};

}  // namespace game
