#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"

namespace engine {

enum class TextAnchor { Left = 0, Centre = 1, Right = 2 };
constexpr int enumValueCount(TextAnchor) { return 3; }

// A line of text drawn at its object's transform. size is the font size in
// world units at scale 1; anchor says which end of the line (or its middle)
// sits on the object's position. Game code shows numbers by setting them as
// text, e.g. setText(std::to_string(coins)).
class TextLabel final : public ComponentOf<TextLabel> {
public:
    TB_TYPE(TextLabel)
    static void declare(ClassDecl<TextLabel>& d);

    Color color = Color::white();
    float size = 0.5f;
    TextAnchor anchor = TextAnchor::Centre;
    int sortOrder = 0;

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

private:
    std::string m_text;
};

}  // namespace engine
