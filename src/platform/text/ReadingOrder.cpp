/*
 * Flips the listed objects across x, and their labels' anchors, to match the direction of the
 * reading language. A counter comparison in update keeps unchanged frames cheap.
 */
#include "platform/text/ReadingOrder.h"

#include "platform/render/TextLabel.h"
#include "platform/scene/Object.h"
#include "platform/text/Translate.h"

namespace engine {

void ReadingOrder::declare(ClassDecl<ReadingOrder>& d) { d.field("mirrored", &ReadingOrder::mirrored); }

TB_REGISTER(ReadingOrder)

void ReadingOrder::awake() { follow(); }

void ReadingOrder::update() {
    if (m_seenChanges != languageChanges()) follow();
}

void ReadingOrder::follow() {
    m_seenChanges = languageChanges();
    const bool mirror = rightToLeft(readingLanguage());
    // Negating x undoes itself (3, -3, 3), so a change between two languages of the same direction
    // must not flip again.
    if (mirror == m_mirrored) return;
    m_mirrored = mirror;
    for (long i = 0; i < mirrored.size(); ++i) {
        Object* object = mirrored[i].get();
        if (!object) continue;
        Vec3 at = object->localPosition();
        at.x = -at.x;
        object->setLocalPosition(at);
        if (TextLabel* label = object->findComponent<TextLabel>()) {
            if (label->anchor == TextAnchor::Left)
                label->anchor = TextAnchor::Right;
            else if (label->anchor == TextAnchor::Right)
                label->anchor = TextAnchor::Left;
        }
    }
}

}  // namespace engine
