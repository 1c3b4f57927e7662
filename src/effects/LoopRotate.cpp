#include "effects/LoopRotate.h"

#include "effects/AttentionTweens.h"

namespace game {

void LoopRotate::start() {
    // -1080 is one turn past the shorter way: -720, two whole turns a pass, each ending where it began.
    engine::TweenOptions spin;
    spin.z = -1080;
    spin.speed = 45;
    spin.loop = engine::LoopType::Loop;
    turnThenRotate(object(), 0, spin);
}

TB_REGISTER(LoopRotate)

}  // namespace game
