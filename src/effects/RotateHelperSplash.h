#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenOptions.h"

namespace game {

// Lets a scene designer rotate an object without code: one world rotation
// tween towards EndingRotation ("to") or from it back to where the object
// stands ("from"), when the behaviour starts.
class RotateHelperSplash final : public engine::BehaviourOf<RotateHelperSplash> {
public:
    TB_TYPE(RotateHelperSplash)
    enum class ToTransform { RotateTo = 0, RotateFrom = 1 };
    friend constexpr int enumValueCount(ToTransform) { return 2; }
    static void declare(engine::ClassDecl<RotateHelperSplash>& d);

    engine::Ease EaseType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::None;
    ToTransform toTransform = ToTransform::RotateTo;
    // Degrees about x, y and z.
    engine::Vec3 EndingRotation;
    float time = 1;
    float delay = 0;

    void start() override;
    void PlayTween();
};

}  // namespace game
