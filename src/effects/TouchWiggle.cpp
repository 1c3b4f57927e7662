/*
 * Plays one of three short motions on a tap, each from a remembered pose. start records the local
 * position, scale and rotation of the moving object, and Wiggle puts them back before it starts a
 * tween.
 */
#include "effects/TouchWiggle.h"

#include "platform/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void TouchWiggle::declare(engine::ClassDecl<TouchWiggle>& d) {
    d.field("ObjWiggle", &TouchWiggle::ObjWiggle)
        .field("style", &TouchWiggle::style)
        .method("Wiggle", &TouchWiggle::Wiggle);
}

engine::Object& TouchWiggle::moved() const { return ObjWiggle ? *ObjWiggle : object(); }

// The pose is taken only here, so if something else moves the object later, the next Wiggle
// returns it to this one.
void TouchWiggle::start() {
    const engine::Object& target = moved();
    m_restPosition = target.localPosition();
    m_restScale = target.localScale();
    m_restRotation = target.localEulerAngles();
}

void TouchWiggle::Wiggle() {
    engine::Object& target = moved();
    engine::TweenSystem& tweens = engine().tweens();
    // A wiggle cut short by the next tap would leave the thing where it was caught.
    tweens.killShortcuts(target);
    target.setLocalPosition(m_restPosition);
    target.setLocalScale(m_restScale);
    target.setLocalEulerAngles(m_restRotation);
    switch (style) {
        case Style::Wobble:
            // The punch is scaled by the rest scale to look alike at any size: at a scale of 2 it
            // is 0.3 in x and -0.2 in y.
            tweens.punchScale(target, engine::Vec3::scale(kWobble, m_restScale), kSeconds, 4, 0.6f);
            break;
        case Style::Swing:
            tweens.punchRotation(target, {0, 0, kSwingDegrees}, kSeconds * 2, 4, 0.6f);
            break;
        case Style::Hop:
            tweens.localJump(target, m_restPosition, kHopHeight, 1, kSeconds);
            break;
    }
}

TB_REGISTER(TouchWiggle)

}  // namespace game
