#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Texts by key in a store of the system's own (the browser's local storage),
// each written whole and at once. Either call may fail and says why.
class TextStorage {
public:
    virtual ~TextStorage() = default;

    struct Read {
        std::optional<std::string> text;  // none: nothing stored under the key
        std::string error;                // not empty: it could not be read
    };
    virtual Read read(std::string_view key) = 0;
    virtual bool write(std::string_view key, std::string_view text, std::string& error) = 0;
    // Where the texts are, for log lines: "the browser's storage".
    virtual std::string where() const = 0;
};

}  // namespace engine
