#include "frame/Cheer.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Scene.h"

namespace game {

namespace {

// Literal names, so that a missing cheer is reported by its own name.
constexpr const char* kCheerNames[] = {"random1",  "random2",  "random3",  "random4", "random5",
                                       "random6",  "random7",  "random8",  "random9", "random10",
                                       "random11", "random12", "random13", "random14"};
constexpr int kFirstCheer = 1;
constexpr int kCheerEnd = 15;  // excluded
static_assert(sizeof(kCheerNames) / sizeof(kCheerNames[0]) == kCheerEnd - kFirstCheer);

}  // namespace

void playCheer(engine::Engine& engine) {
    const int k = engine.random().range(kFirstCheer, kCheerEnd);
    const char* name = kCheerNames[k - kFirstCheer];
    engine::ObjectRef cheer = engine.scene().find(name);
    cheer.setLabel(name);
    cheer->getComponent<engine::SoundSource>()->play();
}

}  // namespace game
