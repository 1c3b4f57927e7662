#pragma once

namespace engine {
class Engine;
}

namespace game {

// Plays a voice line: the sound of the scene object "v" + k, with k drawn
// from 1 to 10 (the range 1 to 11, upper bound excluded). A missing object is
// reported under its name by the engine.
void playVoiceLine(engine::Engine& engine);

}  // namespace game
