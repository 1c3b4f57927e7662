#pragma once

namespace engine {
class Engine;
}

namespace game {

// Plays a cheer: the sound of the scene object "random" + k, with k drawn
// from 1 to 14 (the range 1 to 15, upper bound excluded). A missing object is
// reported under its name by the engine.
void playCheer(engine::Engine& engine);

}  // namespace game
