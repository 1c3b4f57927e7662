/*
 * Answers a tap by punching ObjRotate 10 degrees about z for a second and playing the sound found
 * on "skratch".
 */
#include "effects/RotateEffect.h"

#include "platform/scene/NamedLookup.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void RotateEffect::RotatingEffect() {
    engine().tweens().punchRotation(*ObjRotate, {0, 0, 10}, 1, 3, 0.7f);
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "skratch")->play();
}

TB_REGISTER(RotateEffect)

}  // namespace game
