/*
 * Blinks a sprite by a routine that goes dark, then lit, then starts itself again. The bound on
 * each phase is shared through GameManager, so a tap in SetLiteClicked affects the next phase
 * drawn, not the wait already running.
 */
#include "effects/LightEffect.h"

#include "effects/LogNumber.h"
#include "platform/scene/NamedLookup.h"
#include "frame/GameManager.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/render/Sprite.h"

namespace game {

void LightEffect::start() { startRoutine(LightingEffect()); }

engine::Routine LightEffect::LightingEffect() {
    GameManager& state = GameManager::Instance();
    // Checked only between cycles, so the last blink finishes lit. From a bound of 1, three taps
    // give 4 and it still blinks; a fourth gives 5 and ends it.
    if (state.lightspeedcount > kLongestBound) {
        state.lightspeedcount = 1;
        co_return;
    }
    getComponent<engine::Sprite>()->setColor({1, 1, 1, 0});
    time = drawPhase();
    co_await engine::waitSeconds(time);
    getComponent<engine::Sprite>()->setColor(engine::Color::white());
    time = drawPhase();
    co_await engine::waitSeconds(time);
    startRoutine(LightingEffect());
}

// The bound may lie below 0.5: at 0 the phase is 0 to 0.5 seconds.
float LightEffect::drawPhase() { return engine().random().range(0.5f, GameManager::Instance().lightspeedcount); }

void LightEffect::SetLiteClicked() {
    float& count = GameManager::Instance().lightspeedcount;
    count += 1;
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "light")->play();
    engine::debugLog().write("lit::" + logNumber(count));
}

TB_REGISTER(LightEffect)

}  // namespace game
