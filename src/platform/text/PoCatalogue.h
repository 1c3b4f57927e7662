#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One language's texts as a gettext PO file holds them: each English text
// (its msgid, with its msgctxt where one is given) and its translation.
// Untranslated (empty) and fuzzy entries are left out, so that the English
// text shows instead of a blank or a guess; the header entry is not a text.
class PoCatalogue {
public:
    struct Parse;
    // Reads a PO file's text; a line it cannot read makes error say where.
    static Parse read(std::string_view text);

    // The translation of english in context (empty: none), if there is one.
    const std::string* find(std::string_view context, std::string_view english) const;
    std::size_t size() const { return m_size; }
    // Every translated text by context, then by msgid.
    using Texts = std::map<std::string, std::string, std::less<>>;
    const std::map<std::string, Texts, std::less<>>& contexts() const { return m_contexts; }

private:
    void add(const std::string& context, const std::string& english, const std::string& text);

    std::map<std::string, Texts, std::less<>> m_contexts;
    std::size_t m_size = 0;
};

struct PoCatalogue::Parse {
    PoCatalogue catalogue;
    std::string error;  // "line N: what is wrong"; empty when read whole
    bool ok() const { return error.empty(); }
};

}  // namespace engine
