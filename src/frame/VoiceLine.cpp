/*
 * Hands the ten voice object names to playOneOf, which plays one of them.
 */
#include "frame/VoiceLine.h"

#include "frame/RandomSound.h"

namespace game {

void playVoiceLine(engine::Engine& engine) {
    static constexpr const char* kVoiceNames[] = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"};
    playOneOf(engine, kVoiceNames);
}

}  // namespace game
