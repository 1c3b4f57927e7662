/*
 * Turns the designer's fields into one scale tween. start plays it at once, and PlayTween is also
 * declared by name so that it can be called again.
 */
#include "effects/ScaleHelperSplash.h"

#include "effects/HelperTweenOptions.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void ScaleHelperSplash::declare(engine::ClassDecl<ScaleHelperSplash>& d) {
    d.field("EaseType", &ScaleHelperSplash::EaseType)
        .field("loopType", &ScaleHelperSplash::loopType)
        .field("toTransform", &ScaleHelperSplash::toTransform)
        .field("EndPoint", &ScaleHelperSplash::EndPoint)
        .field("time", &ScaleHelperSplash::time)
        .field("delay", &ScaleHelperSplash::delay)
        .field("refislocal", &ScaleHelperSplash::refislocal)
        .method("PlayTween", &ScaleHelperSplash::PlayTween);
}

void ScaleHelperSplash::start() { PlayTween(); }

void ScaleHelperSplash::PlayTween() {
    engine::TweenOptions options = helperTweenOptions(time, delay, EaseType, loopType, refislocal);
    // toXY leaves z out of the tween, so EndPoint.z has no effect.
    options.toXY(EndPoint.x, EndPoint.y);
    engine::TweenSystem& tweens = engine().tweens();
    // With EndPoint at 0, ScaleFrom grows the object from nothing to its own size, while ScaleTo
    // shrinks it away.
    if (toTransform == ToTransform::ScaleFrom)
        tweens.scaleFrom(object(), options);
    else
        tweens.scaleTo(object(), options);
}

TB_REGISTER(ScaleHelperSplash)

}  // namespace game
