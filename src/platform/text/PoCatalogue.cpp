/*
 * Turns the text of a PO file into a map from context to English text to translation, and looks
 * texts up in it. The reader goes line by line and gathers one entry at a time. A blank line, a
 * comment, a msgctxt or msgid that follows an id, or the end of the text closes the entry, which
 * is then stored or dropped. The first unreadable line ends the reading with an error and an empty
 * catalogue.
 */
#include "platform/text/PoCatalogue.h"

#include <vector>

namespace engine {

namespace {

// The flags tell a field given as empty, such as the header's msgid "", from one not seen yet.
struct Entry {
    std::string context, id, text, unused;
    bool fuzzy = false;
    bool hasId = false, hasText = false;
};

// A quoted PO string with C escapes, as msgfmt reads it; nullopt when broken.
std::optional<std::string> unquote(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A bare quote ends the string early, so a line such as "a" "b" is refused, not joined.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash in last place has escaped the closing quote, so the string is still open.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

PoCatalogue::Parse PoCatalogue::read(std::string_view text) {
    Parse parse;
    Entry entry;
    // It points into entry, which is reset in place; finish clears it, so a quoted line after a
    // closed entry is an error.
    std::string* open = nullptr;  // the field that continuation lines extend
    auto finish = [&parse, &entry, &open] {
        // The header (an empty msgid) describes the file; it is no text.
        if (entry.hasId && !entry.id.empty() && !entry.text.empty() && !entry.fuzzy)
            parse.catalogue.add(entry.context, entry.id, entry.text);
        entry = Entry{};
        open = nullptr;
    };
    std::size_t lineNumber = 0;
    // With <= a final newline gives one more, empty line, and an empty text one empty line; both
    // do no harm.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        // Drops the entries read so far too, so a broken file never gives a half-translated
        // catalogue.
        auto fail = [&parse, lineNumber](const std::string& what) {
            parse.error = "line " + std::to_string(lineNumber) + ": " + what;
            parse.catalogue = PoCatalogue{};
        };
        if (line.empty()) {
            if (entry.hasId) finish();
            continue;
        }
        if (line.starts_with("#,")) {
            // Flags stand before their own msgid, so the previous entry must close first: finish
            // resets fuzzy and would wipe a flag set earlier.
            if (entry.hasId) finish();
            if (line.find("fuzzy") != std::string_view::npos) entry.fuzzy = true;
            continue;
        }
        // This also skips obsolete entries, whose lines begin with "#~".
        if (line.front() == '#') {
            if (entry.hasId) finish();
            continue;
        }
        if (line.front() == '"') {
            const auto more = unquote(line);
            // The comma runs fail first, then returns the parse it has just filled in.
            if (!open || !more) return fail("a string that continues nothing, or is not closed"), parse;
            *open += *more;
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const auto value = space == std::string_view::npos ? std::nullopt : unquote(trimmed(line.substr(space)));
        if (!value) return fail("\"" + std::string(keyword) + "\" needs a quoted string"), parse;
        if (keyword == "msgctxt") {
            if (entry.hasId) finish();
            entry.context = *value;
            open = &entry.context;
        } else if (keyword == "msgid") {
            if (entry.hasId) finish();
            entry.id = *value;
            entry.hasId = true;
            open = &entry.id;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            if (!entry.hasId || entry.hasText) return fail("msgstr without its msgid"), parse;
            entry.text = *value;
            entry.hasText = true;
            open = &entry.text;
        } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            // The game asks for no plural: the singular form stands.
            entry.unused = *value;
            // Continuation lines of a plural need a place to go, or they would be appended to the
            // singular text.
            open = &entry.unused;
        } else {
            return fail("unknown keyword \"" + std::string(keyword) + "\""), parse;
        }
    }
    // Closes an entry whose last line has no newline after it.
    if (entry.hasId) finish();
    return parse;
}

void PoCatalogue::add(const std::string& context, const std::string& english, const std::string& text) {
    // A repeated context and msgid replaces the earlier text and is not counted again.
    if (m_contexts[context].insert_or_assign(english, text).second) ++m_size;
}

const std::string* PoCatalogue::find(std::string_view context, std::string_view english) const {
    const auto texts = m_contexts.find(context);
    if (texts == m_contexts.end()) return nullptr;
    const auto found = texts->second.find(english);
    return found == texts->second.end() ? nullptr : &found->second;
}

}  // namespace engine
