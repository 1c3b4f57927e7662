/*
 * Draws one name at random, finds its object and plays the sound source on it.
 */
#include "frame/RandomSound.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/NamedLookup.h"

namespace game {

void playOneOf(engine::Engine& engine, std::span<const char* const> names) {
    // With 14 names k is 1 to 14, and k - 1 below gives index 0 to 13. The list must not be empty,
    // or there is no element to index.
    const int k = engine.random().range(1, static_cast<int>(names.size()) + 1);
    engine::namedObject(engine.scene(), names[static_cast<std::size_t>(k - 1)])
        ->getComponent<engine::SoundSource>()
        ->play();
}

}  // namespace game
