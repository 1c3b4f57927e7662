#pragma once

#include "platform/core/Event.h"

namespace game {

// The engine's callback list, under the name the game's behaviours use.
template <class Owner, class... Args>
using Event = engine::Event<Owner, Args...>;

}  // namespace game
