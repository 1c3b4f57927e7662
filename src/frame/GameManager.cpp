/*
 * Holds the single object behind a null test. It calls new directly because the constructor is
 * private and std::make_unique could not reach it.
 */
#include "frame/GameManager.h"

namespace game {

GameManager& GameManager::Instance() {
    if (!instance) instance.reset(new GameManager());
    return *instance;
}

}  // namespace game
