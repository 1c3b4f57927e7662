#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenOptions.h"

namespace game {

// Lets a scene designer scale an object without code: one scale tween towards
// EndPoint ("to") or from it back to the object's own scale ("from"), when
// the behaviour starts. Only x and y of EndPoint are used; z keeps its value.
class ScaleHelperSplash final : public engine::BehaviourOf<ScaleHelperSplash> {
public:
    TB_TYPE(ScaleHelperSplash)
    enum class ToTransform { ScaleTo = 0, ScaleFrom = 1 };
    friend constexpr int enumValueCount(ToTransform) { return 2; }
    static void declare(engine::ClassDecl<ScaleHelperSplash>& d);

    engine::Ease EaseType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::None;
    ToTransform toTransform = ToTransform::ScaleTo;
    engine::Vec3 EndPoint;
    float time = 1;
    float delay = 0;
    // Passed on as the local-space option; a scale is local anyway.
    bool refislocal = false;

    void start() override;
    void PlayTween();
};

}  // namespace game
