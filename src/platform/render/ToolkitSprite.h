#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/Picture.h"
#include "platform/render/SpriteCollection.h"

namespace engine {

// A sprite shown by its id in a sprite collection, drawn like Sprite at its
// object's transform. Names are looked up in the collection; an unknown name
// or id writes one log line and leaves the sprite as it was.
class ToolkitSprite final : public ComponentOf<ToolkitSprite> {
public:
    TB_TYPE(ToolkitSprite)
    static void declare(ClassDecl<ToolkitSprite>& d);

    Ref<SpriteCollection> collection;
    int spriteId = 0;
    Color color = Color::white();
    int sortOrder = 0;
    bool flipX = false;
    Vec2 size = {1, 1};

    // -1 and one log line when the collection has no sprite of that name.
    int getSpriteIdByName(std::string_view name) const;
    void setSprite(std::string_view name);
    void setSprite(int id);
    // What to draw: empty while the id is outside the collection.
    const Picture& picture() const;

    // Reports a missing collection or an id it does not have, once the
    // scene or the code that added the sprite has set it up.
    void start() override;

private:
    const SpriteCollection* usableCollection() const;
    void reportUnknown(std::string_view what) const;
};

}  // namespace engine
