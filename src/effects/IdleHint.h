#pragma once

#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"

namespace game {

// When the child has not touched the screen for a while, the things that can
// be used now wiggle gently: every object on the screen that carries a drag
// handle, and those of the listed tap buttons that are switched on and that
// nothing covers (a panel's shade keeps the buttons under it still). The hint
// comes again after each quiet spell; a touch starts the count afresh.
// One per scene; a scene opts in by placing it. Its buttons are listed there
// or offered as their turn comes (the level frame offers each switch, drag,
// grid card, food button and the bell).
class IdleHint final : public engine::BehaviourOf<IdleHint> {
public:
    TB_TYPE(IdleHint)
    static void declare(engine::ClassDecl<IdleHint>& d);

    static constexpr float kWiggleDegrees = 8;
    static constexpr float kWiggleSeconds = 0.6f;

    // Real seconds without a touch before the hint.
    float quietSeconds = 4;
    // Tap buttons that may be the next thing to use, when switched on.
    engine::Array<engine::ObjectRef> taps;

    void update() override;

    // The thing is the next to use once it is switched on: the scene's hint
    // (if it has one) shows it from now on.
    static void offer(engine::Object& thing);

private:
    void hint();
    bool onScreen(const engine::Object& object) const;

    float m_quiet = 0;
};

}  // namespace game
