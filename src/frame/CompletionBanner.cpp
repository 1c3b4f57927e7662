/*
 * Runs the steps of the banner on scene objects looked up by name at each call, so nothing is
 * stored between steps. bringNextIn starts the slide, and the completion name it passes on decides
 * whether swayNext follows on arrival. A tap then ends in stayInScene or returnToHall.
 */
#include "frame/CompletionBanner.h"

#include "effects/rightarrow.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/NamedLookup.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game::banner {

void slideNextIn(engine::Behaviour& owner, const std::string& completion) {
    // The scene must hold a "next" object, since the result is dereferenced at once.
    owner.engine().tweens().moveTo(*engine::namedObject(owner.engine().scene(), "next"),
                                   engine::TweenOptions{}
                                       .toXY(kNextX, kNextY)
                                       .over(kSlideSeconds)
                                       .eased(engine::Ease::EaseOutBounce)
                                       .completing(owner.objectRef(), completion));
}

void burstParticles(engine::Behaviour& owner) {
    engine::componentOfNamed<engine::ParticleEmitter>(owner.engine().scene(), "subpar")->play();
}

void playChimes(engine::Behaviour& owner) {
    engine::componentOfNamed<engine::SoundSource>(owner.engine().scene(), "task5")->play();
    engine::componentOfNamed<engine::SoundSource>(owner.engine().scene(), "task4")->play();
}

void bringNextIn(engine::Behaviour& owner, const std::string& completion) {
    // This only starts the slide; the particles and sounds begin without waiting for it.
    slideNextIn(owner, completion);
    burstParticles(owner);
    playChimes(owner);
}

void swayNext(engine::Behaviour& owner) {
    engine::namedObject(owner.engine().scene(), "next")->addComponent<rightarrow>();
}

void stayInScene(engine::Behaviour& owner) { owner.engine().loadScene(""); }

engine::Routine returnToHall(engine::Behaviour& owner) {
    engine::Engine& eng = owner.engine();
    eng.tweens().punchRotation(*engine::namedObject(eng.scene(), "mid"), {0, 0, 10}, 1.0f, 3, 0.7f);
    // The wobble was started without being awaited, so this wait is what keeps the scene up long
    // enough for it to be seen.
    co_await engine::waitSeconds(kHallDelaySeconds);
    eng.loadScene(kHallScene);
}

}  // namespace game::banner
