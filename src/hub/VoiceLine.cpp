#include "hub/VoiceLine.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Scene.h"

namespace game {

namespace {

// Literal names, so that a missing voice line is reported by its own name.
constexpr const char* kVoiceNames[] = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"};
constexpr int kFirstVoice = 1;
constexpr int kVoiceEnd = 11;  // excluded
static_assert(sizeof(kVoiceNames) / sizeof(kVoiceNames[0]) == kVoiceEnd - kFirstVoice);

}  // namespace

void playVoiceLine(engine::Engine& engine) {
    const int k = engine.random().range(kFirstVoice, kVoiceEnd);
    const char* name = kVoiceNames[k - kFirstVoice];
    engine::ObjectRef voice = engine.scene().find(name);
    voice.setLabel(name);
    voice->getComponent<engine::SoundSource>()->play();
}

}  // namespace game
