/*
 * Looks pictures up by name or by number, where the number is simply the place in the list, so
 * reordering the list changes the ids.
 */
#include "platform/render/SpriteCollection.h"

#include <algorithm>

namespace engine {

void SpriteCollection::declare(ClassDecl<SpriteCollection>& d) { d.field("sprites", &SpriteCollection::sprites); }

TB_REGISTER(SpriteCollection)

int SpriteCollection::idOf(std::string_view name) const {
    const auto& items = sprites.items();
    const auto it = std::find_if(items.begin(), items.end(), [name](const Picture& p) { return p.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// An unknown id, including the -1 from idOf(), yields a shared empty picture.
const Picture& SpriteCollection::pictureOf(int id) const {
    static const Picture none;
    return contains(id) ? sprites.items()[static_cast<std::size_t>(id)] : none;
}

}  // namespace engine
