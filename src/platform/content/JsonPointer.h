#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Where a value sits in a scene file, as a JSON pointer ("/objects/3/name"),
// so that every error and log line leads the author to the exact spot.
class JsonPointer {
public:
    JsonPointer() = default;

    JsonPointer key(std::string_view name) const;
    JsonPointer index(std::size_t position) const;

    const std::string& text() const { return m_text; }
    bool isRoot() const { return m_text.empty(); }

private:
    explicit JsonPointer(std::string text) : m_text(std::move(text)) {}

    std::string m_text;
};

}  // namespace engine
