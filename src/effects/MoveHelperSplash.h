#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenOptions.h"

namespace game {

// Lets a scene designer move an object without code: one move tween towards
// EndPoint ("to") or from it back to where the object stands ("from"), when
// the behaviour starts. Only x and y of EndPoint are used; z keeps its value.
// The first move helper of a run also plays a two-leg move once.
class MoveHelperSplash final : public engine::BehaviourOf<MoveHelperSplash> {
public:
    TB_TYPE(MoveHelperSplash)
    enum class ToTransform { MoveTo = 0, MoveFrom = 1 };
    friend constexpr int enumValueCount(ToTransform) { return 2; }
    static void declare(engine::ClassDecl<MoveHelperSplash>& d);

    engine::Ease EaseType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::None;
    ToTransform toTransform = ToTransform::MoveTo;
    engine::Vec3 EndPoint;
    float time = 1;
    float delay = 0;
    bool refislocal = false;
    // True: no tween when the behaviour starts.
    bool playOnce = false;

    // True until the first frame in which a move helper runs, once per run.
    static inline bool playTweenForOnce = true;

    void start() override;
    void update() override;

    void PlayTween();
    // The once-per-run move: EndPoint, then after time seconds a second leg to
    // wherever the first one has got to.
    engine::Routine PlayTweenForOnce();

private:
    void move(float x, float y, engine::LoopType loop);
};

}  // namespace game
