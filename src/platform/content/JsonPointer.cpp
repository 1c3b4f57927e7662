/*
 * Makes longer pointers as new values, leaving the one they start from unchanged.
 */
#include "platform/content/JsonPointer.h"

namespace engine {

JsonPointer JsonPointer::key(std::string_view name) const {
    std::string text = m_text;
    text += '/';
    // A '/' inside a key must not pass for a step: the key "a/b~c" is added as "/a~1b~0c".
    for (char c : name) {
        if (c == '~')
            text += "~0";
        else if (c == '/')
            text += "~1";
        else
            text += c;
    }
    return JsonPointer(std::move(text));
}

JsonPointer JsonPointer::index(std::size_t position) const {
    return JsonPointer(m_text + '/' + std::to_string(position));
}

}  // namespace engine
