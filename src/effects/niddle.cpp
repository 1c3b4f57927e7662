/*
 * Starts one endless ping-pong swing, with -5 as its first end and swing.z as the other.
 */
#include "effects/niddle.h"

#include "effects/AttentionTweens.h"

namespace game {

void niddle::start() {
    engine::TweenOptions swing = pingPong(0.7f);
    swing.z = 5;
    turnThenRotate(object(), -5, swing);
}

TB_REGISTER(niddle)

}  // namespace game
