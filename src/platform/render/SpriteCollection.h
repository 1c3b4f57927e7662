#pragma once

#include <string_view>

#include "platform/reflect/ClassDecl.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace engine {

// A sheet of sprites numbered by their place in the list: sprite id n is
// sprites[n]. A component, so a scene places one collection on an object
// and every ToolkitSprite that uses it refers to that object.
class SpriteCollection final : public ComponentOf<SpriteCollection> {
public:
    TB_TYPE(SpriteCollection)
    static void declare(ClassDecl<SpriteCollection>& d);

    Array<Picture> sprites;

    // The first sprite of that name, or -1.
    int idOf(std::string_view name) const;
    bool contains(int id) const { return id >= 0 && id < sprites.size(); }
    // Empty for an id that is not in the list.
    const Picture& pictureOf(int id) const;
};

}  // namespace engine
