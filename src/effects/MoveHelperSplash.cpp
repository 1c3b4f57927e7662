#include "effects/MoveHelperSplash.h"

#include "effects/HelperTweenOptions.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void MoveHelperSplash::declare(engine::ClassDecl<MoveHelperSplash>& d) {
    d.field("EaseType", &MoveHelperSplash::EaseType)
        .field("loopType", &MoveHelperSplash::loopType)
        .field("toTransform", &MoveHelperSplash::toTransform)
        .field("EndPoint", &MoveHelperSplash::EndPoint)
        .field("time", &MoveHelperSplash::time)
        .field("delay", &MoveHelperSplash::delay)
        .field("refislocal", &MoveHelperSplash::refislocal)
        .field("playOnce", &MoveHelperSplash::playOnce)
        .method("PlayTween", &MoveHelperSplash::PlayTween)
        .method("PlayTweenForOnce", &MoveHelperSplash::PlayTweenForOnce);
}

void MoveHelperSplash::start() {
    if (!playOnce) PlayTween();
}

// Whatever this helper's own playOnce says: the flag is the run's, not the helper's.
void MoveHelperSplash::update() {
    if (!playTweenForOnce) return;
    startRoutine(PlayTweenForOnce());
    playTweenForOnce = false;
}

void MoveHelperSplash::PlayTween() { move(EndPoint.x, EndPoint.y, loopType); }

engine::Routine MoveHelperSplash::PlayTweenForOnce() {
    move(EndPoint.x, EndPoint.y, engine::LoopType::None);
    // The delay is not waited for: with one, the second leg cuts the first short.
    co_await engine::waitSeconds(time);
    // World x and y even for a local move: the scenes were laid out against this.
    const engine::Vec3 here = object().position();
    move(here.x, here.y, engine::LoopType::None);
}

void MoveHelperSplash::move(float x, float y, engine::LoopType loop) {
    engine::TweenOptions options = helperTweenOptions(time, delay, EaseType, loop, refislocal);
    options.toXY(x, y);
    engine::TweenSystem& tweens = engine().tweens();
    if (toTransform == ToTransform::MoveFrom)
        tweens.moveFrom(object(), options);
    else
        tweens.moveTo(object(), options);
}

TB_REGISTER(MoveHelperSplash)

}  // namespace game
