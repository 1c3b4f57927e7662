/*
 * Books Effect by name to repeat every 2 seconds; each run starts the punch and the hops together.
 */
#include "effects/Shake.h"

#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void Shake::start() { invokeRepeating("Effect", tym, 2); }

void Shake::Effect() {
    engine::TweenSystem& tweens = engine().tweens();
    tweens.punchRotation(object(), {0, 0, 20}, 1, 5, 0.7f);
    const engine::Vec3 here = object().localPosition();
    // The hops land on the current x and y, but with local z at 0.
    tweens.localJump(object(), {here.x, here.y, 0}, 0.2f, 2, 0.7f);
}

TB_REGISTER(Shake)

}  // namespace game
