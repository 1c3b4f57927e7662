/*
 * Moves the active children into a column when the object wakes, changing only their local y.
 */
#include "menus/RowStack.h"

#include "platform/scene/Object.h"

namespace game {

void RowStack::declare(engine::ClassDecl<RowStack>& d) {
    d.field("top", &RowStack::top).field("spacing", &RowStack::spacing);
}

TB_REGISTER(RowStack)

void RowStack::awake() {
    float y = top;
    for (engine::Object* row : object().children()) {
        // An inactive child uses no spacing, so it leaves no gap.
        if (!row->activeSelf()) continue;
        engine::Vec3 at = row->localPosition();
        at.y = y;
        row->setLocalPosition(at);
        y -= spacing;
    }
}

}  // namespace game
