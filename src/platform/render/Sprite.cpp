/*
 * Binds the fields of the two picture components to the names they are declared and registered
 * under. The strings are separate from the member names, so renaming a member leaves its declared
 * name unchanged.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace engine {

void Sprite::declare(ClassDecl<Sprite>& d) {
    d.field("picture", &Sprite::picture)
        .field("color", &Sprite::color)
        .field("sortOrder", &Sprite::sortOrder)
        .field("flipX", &Sprite::flipX)
        .field("size", &Sprite::size)
        .field("textureOffset", &Sprite::textureOffset);
}

void FilledImage::declare(ClassDecl<FilledImage>& d) {
    d.field("picture", &FilledImage::picture)
        .field("color", &FilledImage::color)
        .field("sortOrder", &FilledImage::sortOrder)
        .field("size", &FilledImage::size)
        .field("fillMethod", &FilledImage::fillMethod)
        .field("fillAmount", &FilledImage::fillAmount)
        .field("fillFromEnd", &FilledImage::fillFromEnd);
}

// Only this setter limits the value, 1.3 becoming 1; code that writes the public field directly
// bypasses it.
void FilledImage::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

TB_REGISTER(Sprite)
TB_REGISTER(FilledImage)

}  // namespace engine
