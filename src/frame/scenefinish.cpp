/*
 * Slides the banner's button in and then plays the chimes, passing the follow-up as "nexteffect",
 * a name that declare registers.
 */
#include "frame/scenefinish.h"

#include "frame/CompletionBanner.h"

namespace game {

void scenefinish::declare(engine::ClassDecl<scenefinish>& d) {
    d.method("endscene", &scenefinish::endscene)
        .method("nexteffect", &scenefinish::nexteffect)
        .method("next", &scenefinish::next);
}

void scenefinish::endscene() {
    banner::slideNextIn(*this, "nexteffect");
    banner::playChimes(*this);
}

TB_REGISTER(scenefinish)

}  // namespace game
