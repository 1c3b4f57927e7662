/*
 * Repeats a jump on a timer, each one aimed at the spot where the object stands at that moment.
 */
#include "effects/loopJumping.h"

#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void loopJumping::start() { invokeRepeating("JumpingEffect", 0.1f, 1); }

void loopJumping::JumpingEffect() {
    const engine::Vec3 here = object().position();
    // The landing point keeps x and y but sets z to 0.
    engine().tweens().jump(object(), {here.x, here.y, 0}, 0.1f, 2, 0.8f);
}

TB_REGISTER(loopJumping)

}  // namespace game
