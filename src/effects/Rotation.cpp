/*
 * Starts one turn about z at 20 degrees a second, with no loop set.
 */
#include "effects/Rotation.h"

#include "effects/AttentionTweens.h"

namespace game {

void Rotation::start() {
    engine::TweenOptions turn;
    turn.z = -15000;
    turn.speed = 20;
    turnThenRotate(object(), 5, turn);
}

TB_REGISTER(Rotation)

}  // namespace game
