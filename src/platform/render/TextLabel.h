#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"

namespace engine {

enum class TextAnchor { Left = 0, Centre = 1, Right = 2 };
constexpr int enumValueCount(TextAnchor) { return 3; }

// Text drawn at its object's transform. size is the font size in world units
// at scale 1; anchor says which end of each line (or its middle) sits on the
// object's position. A text given in the scene is English, shown in the
// reader's language (engine::tr); one set by game code is shown as it is
// (numbers, e.g. setText(std::to_string(coins)), or a text it translated).
// A label that shows words has a box (world units at scale 1, centred on the
// anchor's line): longer languages break into lines and shrink to stay inside.
class TextLabel final : public ComponentOf<TextLabel> {
public:
    TB_TYPE(TextLabel)
    static void declare(ClassDecl<TextLabel>& d);

    Color color = Color::white();
    float size = 0.5f;
    TextAnchor anchor = TextAnchor::Centre;
    int sortOrder = 0;
    Vec2 box;  // zero: unbounded

    // As given: the English key of a scene's text.
    const std::string& text() const { return m_text; }
    void setText(std::string text) {
        m_text = std::move(text);
        m_shownAsIs = true;
    }
    // What the reader sees, valid until the text or the language changes.
    std::string_view shown() const;

private:
    std::string m_text;
    bool m_shownAsIs = false;
};

}  // namespace engine
