/*
 * Declares a label's fields and picks the text to show. setText's flag is not a declared field, so
 * text loaded through "text" alone still goes through lookup.
 */
#include "platform/render/TextLabel.h"

#include "platform/text/Translate.h"

namespace engine {

void TextLabel::declare(ClassDecl<TextLabel>& d) {
    d.field("text", &TextLabel::m_text)
        .field("color", &TextLabel::color)
        .field("size", &TextLabel::size)
        .field("anchor", &TextLabel::anchor)
        .field("sortOrder", &TextLabel::sortOrder)
        .field("box", &TextLabel::box);
}

std::string_view TextLabel::shown() const { return m_shownAsIs ? std::string_view(m_text) : lookup({}, m_text); }

TB_REGISTER(TextLabel)

}  // namespace engine
