/*
 * Starts an endless ping-pong scale to 1.1 in x and y; z is given no target.
 */
#include "effects/ScaleBtnEffect.h"

#include "effects/AttentionTweens.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void ScaleBtnEffect::start() {
    engine::TweenOptions pulse = pingPong(0.5f, engine::Ease::EaseOutElastic);
    pulse.toXY(1.1f, 1.1f);
    engine().tweens().scaleTo(object(), pulse);
}

TB_REGISTER(ScaleBtnEffect)

}  // namespace game
