/*
 * Leaves the choice between keeping and removing the object to keepFirstAcrossLoads, with the
 * static instance as keeper.
 */
#include "frame/BgSoundController.h"

#include "frame/KeptAcrossLoads.h"

namespace game {

void BgSoundController::awake() { keepFirstAcrossLoads(*this, instance); }

TB_REGISTER(BgSoundController)

}  // namespace game
