#pragma once

#include <string>
#include <vector>

namespace game {

// The scenes in build order: position 0 opens the game.
const std::vector<std::string>& buildOrder();

}  // namespace game
