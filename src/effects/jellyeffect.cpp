/*
 * Chains two scale tweens on the same object: the squeeze begun in start names the method that
 * begins the wobble.
 */
#include "effects/jellyeffect.h"

#include "effects/AttentionTweens.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void jellyeffect::start() {
    engine::TweenOptions squeeze = pingPong(0.3f, engine::Ease::EaseOutElastic);
    squeeze.toXY(0.9f, 1);
    // Called by name, so this text must match the name declare registers.
    squeeze.onComplete = "scaleeffect";
    engine().tweens().scaleTo(object(), squeeze);
}

void jellyeffect::scaleeffect() {
    engine::TweenOptions wobble = pingPong(0.8f, engine::Ease::EaseOutElastic);
    wobble.toXY(1, 0.9f);
    engine().tweens().scaleTo(object(), wobble);
}

TB_REGISTER(jellyeffect)

}  // namespace game
