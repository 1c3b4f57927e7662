/*
 * Waits out a delay in game time and then performs a single action on an object. update adds up
 * the frames and marks the cue done before it calls fire. fire resolves the ease, fills one set of
 * tween options and branches on the action: some start a tween that runs on without the cue, the
 * others act at once.
 */
#include "platform/video/TimedCue.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

void TimedCue::declare(ClassDecl<TimedCue>& d) {
    d.field("at", &TimedCue::at)
        .field("target", &TimedCue::target)
        .field("action", &TimedCue::action)
        .field("to", &TimedCue::to)
        .field("time", &TimedCue::time)
        .field("ease", &TimedCue::ease)
        .field("power", &TimedCue::power)
        .field("jumps", &TimedCue::jumps)
        .field("clip", &TimedCue::clip);
}

TB_REGISTER(TimedCue)

void TimedCue::update() {
    if (m_done) return;
    m_elapsed += engine().time().deltaTime;
    // The margin forgives a sum of frames that rounding leaves just short: 0.9999999999 reaches an
    // at of 1. An at of 0 fires on the first update.
    if (m_elapsed + 1e-9 < at) return;
    m_done = true;
    fire();
}

void TimedCue::fire() {
    Object& o = target ? *target : object();
    const auto curve = easeFromName(ease);
    // The ease is looked up whatever the action, so even a Show with an unknown name writes this.
    // The message names the object that carries the cue, not the target.
    if (!curve)
        debugLog().write("TimedCue on \"" + object().name() + "\": no ease \"" + ease + "\"; it runs linear");
    TweenOptions options;
    options.time = time;
    options.local = true;
    options.ease = curve.value_or(Ease::Linear);
    TweenSystem& tweens = engine().tweens();
    switch (action) {
        case CueAction::Move:
            // Only x and y are passed on; to.z plays no part in a move.
            tweens.moveTo(o, options.toXY(to.x, to.y));
            break;
        case CueAction::Scale:
            tweens.scaleTo(o, options.to(to));
            break;
        case CueAction::Rotate:
            tweens.rotateTo(o, options.toZ(to.z));
            break;
        case CueAction::Fade:
            // fade is not given the options, so the ease is set on the tween it returns.
            if (Sprite* sprite = o.findComponent<Sprite>()) tweens.fade(*sprite, to.x, time).setEase(options.ease);
            break;
        case CueAction::Show:
            o.setActive(true);
            break;
        case CueAction::Hide:
            o.setActive(false);
            break;
        case CueAction::Play:
            // The components are tried independently, so one cue can start several together.
            if (auto* particles = o.findComponent<ParticleEmitter>()) particles->play();
            if (auto* sound = o.findComponent<SoundSource>()) sound->play();
            if (auto* animator = o.findComponent<Animator>(); animator && !clip.empty()) animator->play(clip);
            break;
        case CueAction::Stop:
            if (auto* particles = o.findComponent<ParticleEmitter>()) particles->stop();
            if (auto* sound = o.findComponent<SoundSource>()) sound->stop();
            break;
        case CueAction::Jump:
            // The depth comes from the object, not from the cue: with to at (3, 4, 9), an object
            // at local z 2 hops to (3, 4, 2).
            tweens.localJump(o, {to.x, to.y, o.localPosition().z}, power, jumps, time).setEase(options.ease);
            break;
    }
}

}  // namespace engine
