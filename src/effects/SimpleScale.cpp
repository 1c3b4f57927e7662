/*
 * Starts an endless ping-pong scale to 0.8 in x and y, leaving z alone.
 */
#include "effects/SimpleScale.h"

#include "effects/AttentionTweens.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void SimpleScale::start() {
    engine::TweenOptions pulse = pingPong(1);
    pulse.toXY(0.8f, 0.8f);
    engine().tweens().scaleTo(object(), pulse);
}

TB_REGISTER(SimpleScale)

}  // namespace game
