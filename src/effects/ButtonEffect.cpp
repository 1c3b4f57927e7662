/*
 * Starts an endless ping-pong turn about z through turnThenRotate, from 5 to -5 degrees.
 */
#include "effects/ButtonEffect.h"

#include "effects/AttentionTweens.h"

namespace game {

void ButtonEffect::start() {
    engine::TweenOptions swing = pingPong(1);
    swing.z = -5;
    swing.speed = 45;
    turnThenRotate(object(), 5, swing);
}

TB_REGISTER(ButtonEffect)

}  // namespace game
