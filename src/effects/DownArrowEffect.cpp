/*
 * Starts an endless sway through swayFromHere, offset -0.2 in y only.
 */
#include "effects/DownArrowEffect.h"

#include "effects/AttentionTweens.h"

namespace game {

void DownArrowEffect::start() { swayFromHere(object(), 0, -0.2f); }

TB_REGISTER(DownArrowEffect)

}  // namespace game
