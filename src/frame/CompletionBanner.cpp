#include "frame/CompletionBanner.h"

#include "effects/rightarrow.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game::banner {

namespace {

// The banner's objects are found by name; a missing one (or its missing
// component) gets one report from the engine, naming it.
engine::ObjectRef find(engine::Behaviour& owner, const char* name) {
    return engine::ObjectRef(owner.engine().scene().find(name).id(), name);
}

template <class T>
engine::Ref<T> componentOf(engine::Behaviour& owner, const char* name) {
    const engine::ObjectRef found = owner.engine().scene().find(name);
    return engine::Ref<T>(found ? found->getComponent<T>().id() : engine::Id{}, name);
}

}  // namespace

void slideNextIn(engine::Behaviour& owner, const std::string& completion) {
    engine::TweenOptions slide;
    slide.x = kNextX;
    slide.y = kNextY;
    slide.time = kSlideSeconds;
    slide.ease = engine::Ease::EaseOutBounce;
    slide.onComplete = completion;
    slide.onCompleteTarget = owner.objectRef();
    owner.engine().tweens().moveTo(*find(owner, "next"), slide);
}

void burstParticles(engine::Behaviour& owner) { componentOf<engine::ParticleEmitter>(owner, "subpar")->play(); }

void playChimes(engine::Behaviour& owner) {
    componentOf<engine::SoundSource>(owner, "task5")->play();
    componentOf<engine::SoundSource>(owner, "task4")->play();
}

void bringNextIn(engine::Behaviour& owner, const std::string& completion) {
    slideNextIn(owner, completion);
    burstParticles(owner);
    playChimes(owner);
}

void swayNext(engine::Behaviour& owner) { find(owner, "next")->addComponent<rightarrow>(); }

void stayInScene(engine::Behaviour& owner) { owner.engine().loadScene(""); }

engine::Routine returnToHall(engine::Behaviour& owner) {
    engine::Engine& eng = owner.engine();
    eng.tweens().punchRotation(*find(owner, "mid"), {0, 0, 10}, 1.0f, 3, 0.7f);
    co_await engine::waitSeconds(kHallDelaySeconds);
    eng.loadScene(kHallScene);
}

}  // namespace game::banner
