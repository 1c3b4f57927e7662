#pragma once

#include "platform/reflect/ClassDecl.h"
#include "platform/scene/Behaviour.h"

namespace game {

// A reduced banner: the button slides in with the two sounds, but without
// particles, without sway and without a tap action.
class scenefinish final : public engine::BehaviourOf<scenefinish> {
public:
    TB_TYPE(scenefinish)
    static void declare(engine::ClassDecl<scenefinish>& d);

    void endscene();
    // The slide's completion; this banner has no sway.
    void nexteffect() {}
    // The button's tap; this banner leaves nothing.
    void next() {}
};

}  // namespace game
