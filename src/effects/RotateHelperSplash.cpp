/*
 * Turns the designer's fields into one rotation tween. start plays it at once, and PlayTween is
 * also declared by name so that it can be called again.
 */
#include "effects/RotateHelperSplash.h"

#include "effects/HelperTweenOptions.h"
#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void RotateHelperSplash::declare(engine::ClassDecl<RotateHelperSplash>& d) {
    d.field("EaseType", &RotateHelperSplash::EaseType)
        .field("loopType", &RotateHelperSplash::loopType)
        .field("toTransform", &RotateHelperSplash::toTransform)
        .field("EndingRotation", &RotateHelperSplash::EndingRotation)
        .field("time", &RotateHelperSplash::time)
        .field("delay", &RotateHelperSplash::delay)
        .method("PlayTween", &RotateHelperSplash::PlayTween);
}

void RotateHelperSplash::start() { PlayTween(); }

void RotateHelperSplash::PlayTween() {
    // There is no local field here: false keeps the rotation in world space.
    engine::TweenOptions options = helperTweenOptions(time, delay, EaseType, loopType, false);
    options.to(EndingRotation);
    engine::TweenSystem& tweens = engine().tweens();
    // For RotateFrom the same EndingRotation is the starting pose, and the object turns back to
    // the rotation it had.
    if (toTransform == ToTransform::RotateFrom)
        tweens.rotateFrom(object(), options);
    else
        tweens.rotateTo(object(), options);
}

TB_REGISTER(RotateHelperSplash)

}  // namespace game
