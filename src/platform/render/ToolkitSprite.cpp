/*
 * Resolves a sprite name or id against a sprite collection and hands out the picture to draw. Both
 * setters and the start check go through one collection lookup that logs when the collection is
 * missing, and unknown sprites share a second report. spriteId is a public field that declared
 * data can fill directly, so start checks it once more.
 */
#include "platform/render/ToolkitSprite.h"

#include <string>

#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"

namespace engine {

void ToolkitSprite::declare(ClassDecl<ToolkitSprite>& d) {
    d.field("collection", &ToolkitSprite::collection)
        .field("spriteId", &ToolkitSprite::spriteId)
        .field("color", &ToolkitSprite::color)
        .field("sortOrder", &ToolkitSprite::sortOrder)
        .field("flipX", &ToolkitSprite::flipX)
        .field("size", &ToolkitSprite::size);
}

TB_REGISTER(ToolkitSprite)

const SpriteCollection* ToolkitSprite::usableCollection() const {
    if (const SpriteCollection* c = collection.get()) return c;
    // The label may be null, so a general phrase stands in for it.
    reportMissing(collection.label() ? std::string_view(collection.label()) : "sprite collection");
    return nullptr;
}

void ToolkitSprite::reportUnknown(std::string_view what) const {
    // Reads the reference directly, because usableCollection would add a second report about a
    // missing collection.
    const SpriteCollection* c = collection.get();
    debugLog().write(ContentContext::prefix() + "toolkit sprite on \"" + object().name() + "\": no sprite " +
                     std::string(what) + " in the collection on \"" + (c ? c->object().name() : "") + "\"");
}

int ToolkitSprite::getSpriteIdByName(std::string_view name) const {
    const SpriteCollection* c = usableCollection();
    if (!c) return -1;
    const int id = c->idOf(name);
    if (id < 0) reportUnknown("named \"" + std::string(name) + "\"");
    return id;
}

void ToolkitSprite::setSprite(std::string_view name) {
    const int id = getSpriteIdByName(name);
    if (id >= 0) spriteId = id;
}

void ToolkitSprite::setSprite(int id) {
    const SpriteCollection* c = usableCollection();
    if (!c) return;
    if (c->contains(id))
        spriteId = id;
    else
        reportUnknown("with id " + std::to_string(id));
}

// Asks the collection quietly, without usableCollection, so repeated calls do not log a missing
// collection each time. The fallback is static because the result is a reference.
const Picture& ToolkitSprite::picture() const {
    static const Picture none;
    const SpriteCollection* c = collection.get();
    return c ? c->pictureOf(spriteId) : none;
}

void ToolkitSprite::start() {
    if (const SpriteCollection* c = usableCollection(); c && !c->contains(spriteId))
        reportUnknown("with id " + std::to_string(spriteId));
}

}  // namespace engine
