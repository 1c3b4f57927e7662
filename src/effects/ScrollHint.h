#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/ScrollView.h"

namespace game {

// An arrow at the edge of a scrolling scene that shows the child there is
// more that way. It shows (and takes taps) only while the view can scroll
// further that way; a tap sends the view gliding one stride on (wire the
// arrow's tap button to ScrollOn).
class ScrollHint final : public engine::BehaviourOf<ScrollHint> {
public:
    TB_TYPE(ScrollHint)
    static void declare(engine::ClassDecl<ScrollHint>& d);

    // How close to the end (of 0 to 1) counts as there.
    static constexpr float kEndMargin = 0.02f;

    engine::Ref<engine::ScrollView> view;
    // 1 points right (more to see on the right), -1 left.
    int way = 1;
    // How far a tap takes the view, in world units.
    float stride = 6;

    void update() override;
    void ScrollOn();

private:
    bool moreThatWay() const;
    void show(bool shown);

    bool m_shown = true;
};

}  // namespace game
