/*
 * Lists the label's fields by name for the reflection system, binding the private text straight to
 * its member.
 */
#include "platform/render/TextLabel.h"

namespace engine {

void TextLabel::declare(ClassDecl<TextLabel>& d) {
    d.field("text", &TextLabel::m_text)
        .field("color", &TextLabel::color)
        .field("size", &TextLabel::size)
        .field("anchor", &TextLabel::anchor)
        .field("sortOrder", &TextLabel::sortOrder);
}

TB_REGISTER(TextLabel)

}  // namespace engine
