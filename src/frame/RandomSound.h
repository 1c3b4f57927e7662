#pragma once

#include <span>

namespace engine {
class Engine;
}

namespace game {

// Plays the sound source of one of the named scene objects, drawn evenly: the
// k-th name for k drawn from 1 to names.size() (the range 1 to size + 1, upper
// bound excluded). The names are literals, so a missing object is reported by
// the engine under its own name.
void playOneOf(engine::Engine& engine, std::span<const char* const> names);

}  // namespace game
