#pragma once

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/scene/Array.h"
#include "platform/scene/Ref.h"

namespace engine {

// A window that other pictures show through: every renderer of a masked
// object, and of everything below it, draws only inside the upright
// rectangle of size centred at offset from this object's position (world
// units; rotation and scale are ignored, as for a scroll view's clip).
// Moving the mask moves the window, so a window sliding up over a jug shows
// the milk rising in it. A disabled mask, or one on an inactive object,
// clips nothing; backends that draw nothing ignore masks.
class SpriteMask final : public ComponentOf<SpriteMask> {
public:
    TB_TYPE(SpriteMask)
    static void declare(ClassDecl<SpriteMask>& d);

    Vec2 size = {1, 1};
    Vec2 offset;
    Array<ObjectRef> masked;

    // The window in world space: min and max corners.
    void window(Vec2& min, Vec2& max) const;
};

}  // namespace engine
