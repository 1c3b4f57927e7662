/*
 * Starts one endless sideways sway; swayNext adds this behaviour to the "next" button.
 */
#include "effects/rightarrow.h"

#include "effects/AttentionTweens.h"

namespace game {

void rightarrow::start() { swayFromHere(object(), -0.2f, 0); }

TB_REGISTER(rightarrow)

}  // namespace game
