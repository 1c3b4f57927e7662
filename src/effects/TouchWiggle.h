#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace game {

// A thing that answers a tap with a little motion: a tap button sends
// Wiggle (its pressed sound is the thing's voice). Each wiggle starts from the
// pose the thing had when the behaviour started, so quick taps never make it
// drift or grow. Decorations, guests and arrows carry it; so can anything in
// a level that should answer a child's tap.
class TouchWiggle final : public engine::BehaviourOf<TouchWiggle> {
public:
    TB_TYPE(TouchWiggle)
    // A squash and stretch, a swing about the object's own point (a picture on
    // its nail), or a hop in place.
    enum class Style { Wobble = 0, Swing = 1, Hop = 2 };
    friend constexpr int enumValueCount(Style) { return 3; }
    static void declare(engine::ClassDecl<TouchWiggle>& d);

    static constexpr float kSeconds = 0.5f;
    static constexpr engine::Vec3 kWobble = {0.15f, -0.1f, 0};
    static constexpr float kSwingDegrees = 12;
    static constexpr float kHopHeight = 0.35f;

    // What moves; the behaviour's own object when empty.
    engine::ObjectRef ObjWiggle;
    Style style = Style::Wobble;

    void start() override;
    void Wiggle();

private:
    engine::Object& moved() const;

    engine::Vec3 m_restPosition;
    engine::Vec3 m_restScale = engine::Vec3::one();
    engine::Vec3 m_restRotation;
};

}  // namespace game
