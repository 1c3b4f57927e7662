/*
 * Declares the mask's fields and computes its clipping rectangle from the object's current
 * position on each call.
 */
#include "platform/render/SpriteMask.h"

#include "platform/scene/Object.h"

namespace engine {

void SpriteMask::declare(ClassDecl<SpriteMask>& d) {
    d.field("size", &SpriteMask::size).field("offset", &SpriteMask::offset).field("masked", &SpriteMask::masked);
}

void SpriteMask::window(Vec2& min, Vec2& max) const {
    const Vec3 at = object().position();
    const Vec2 centre = {at.x + offset.x, at.y + offset.y};
    // At position (2, 1) with offset (0, 0.5) and size (1, 2), the corners are (1.5, 0.5) and
    // (2.5, 2.5).
    min = {centre.x - size.x / 2, centre.y - size.y / 2};
    max = {centre.x + size.x / 2, centre.y + size.y / 2};
}

TB_REGISTER(SpriteMask)

}  // namespace engine
