/*
 * Runs a fan spin as two steps: FanAnim locks the button, starts a looping turn and books
 * FanPaused by its declared name, which ends the spin and unlocks the button.
 */
#include "effects/FanEffect.h"

#include "frame/TapButton.h"
#include "platform/Engine.h"
#include "platform/scene/NamedLookup.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void FanEffect::FanAnim() {
    setFanTappable(false);
    engine::TweenOptions spin;
    spin.z = -160;
    spin.time = 0.2f;
    spin.loop = engine::LoopType::Loop;
    engine().tweens().rotateTo(*engine::namedObject(engine().scene(), "par"), spin);
    invoke("FanPaused", kSpinSeconds);
}

void FanEffect::FanPaused() {
    setFanTappable(true);
    engine::Object& blades = *engine::namedObject(engine().scene(), "par");
    // The loop has no end of its own; stopping it first keeps it from turning the blades after the
    // reset.
    engine().tweens().stop(blades);
    blades.setEulerAngles({0, 0, 0});
}

void FanEffect::setFanTappable(bool tappable) { setTapEnabled(*ObjFan, tappable); }

TB_REGISTER(FanEffect)

}  // namespace game
