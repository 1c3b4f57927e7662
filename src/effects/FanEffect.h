#pragma once

#include "frame/BannerTrio.h"

namespace game {

// A ceiling fan: a tap spins its blades "par" for 3 seconds, during which the
// fan's button takes no taps; then the blades stand still in their rest pose.
class FanEffect final : public PlainBannerOf<FanEffect> {
public:
    TB_TYPE(FanEffect)
    static void declare(engine::ClassDecl<FanEffect>& d) {
        declareBanner(d);
        d.field("ObjFan", &FanEffect::ObjFan)
            .method("FanAnim", &FanEffect::FanAnim)
            .method("FanPaused", &FanEffect::FanPaused);
    }

    static constexpr float kSpinSeconds = 3;

    // The fan's button, with a tap button.
    engine::ObjectRef ObjFan;

    // The tap on the fan.
    void FanAnim();
    // kSpinSeconds after FanAnim.
    void FanPaused();

private:
    void setFanTappable(bool tappable);
};

}  // namespace game
