/*
 * Starts a single endless sway when the object starts and keeps no state.
 */
#include "effects/arrowneweffect.h"

#include "effects/AttentionTweens.h"

namespace game {

void arrowneweffect::start() { swayFromHere(object(), -0.2f, -0.2f); }

TB_REGISTER(arrowneweffect)

}  // namespace game
