/*
 * Works out the texture offset afresh each frame from the game clock and speed, so the scroll does
 * not depend on the frame rate. start saves the offset that onDisable puts back.
 */
#include "effects/bgScrollling.h"

#include <cmath>

#include "effects/LogNumber.h"
#include "platform/scene/NamedLookup.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"

namespace game {

void bgScrollling::start() {
    savedOffset = getComponent<engine::Sprite>()->textureOffset;
    playInFront("collision");
    playInFront("partical1");
}

void bgScrollling::update() {
    const double travelled = engine().time().gameTime * speed;
    // Keeps only the fraction of the widths travelled: at 4.5 seconds and speed 0.5, travelled is
    // 2.25 and x is 0.25. Because floor rounds down, a negative speed stays in range too: -2.25
    // gives 0.75.
    auto x = static_cast<float>(travelled - std::floor(travelled));
    if (x >= 1) x = 0;  // a hair below a whole number rounds up to 1 as a float
    engine::debugLog().write("X1 :" + logNumber(x));
    getComponent<engine::Sprite>()->textureOffset = {x, 0};
}

void bgScrollling::onDisable() { getComponent<engine::Sprite>()->textureOffset = savedOffset; }

void bgScrollling::playInFront(const char* emitterName) {
    engine::Ref<engine::ParticleEmitter> emitter =
        engine::componentOfNamed<engine::ParticleEmitter>(engine().scene(), emitterName);
    emitter->sortOrder = kParticleSortOrder;
    emitter->play();
}

TB_REGISTER(bgScrollling)

}  // namespace game
