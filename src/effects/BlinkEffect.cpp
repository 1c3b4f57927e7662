#include "effects/BlinkEffect.h"

#include "platform/Engine.h"
#include "platform/render/Sprite.h"

namespace game {

void BlinkEffect::start() { startRoutine(blinkEffect()); }

// White replaces the colour each time, as the game has always had it: a tint
// set in the scene is lost at the first step.
engine::Routine BlinkEffect::blinkEffect() {
    getComponent<engine::Sprite>()->setColor({1, 1, 1, 0});
    time = engine().random().range(0.8f, 1.2f);
    co_await engine::waitSeconds(time);
    getComponent<engine::Sprite>()->setColor(engine::Color::white());
    time = engine().random().range(0.8f, 1.2f);
    co_await engine::waitSeconds(time);
    startRoutine(blinkEffect());
}

TB_REGISTER(BlinkEffect)

}  // namespace game
