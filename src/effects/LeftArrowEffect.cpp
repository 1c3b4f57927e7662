/*
 * Starts an endless sway through swayFromHere, offset 0.2 in x only.
 */
#include "effects/LeftArrowEffect.h"

#include "effects/AttentionTweens.h"

namespace game {

void LeftArrowEffect::start() { swayFromHere(object(), 0.2f, 0); }

TB_REGISTER(LeftArrowEffect)

}  // namespace game
