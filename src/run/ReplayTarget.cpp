/*
 * Turns the target part of a replay line into a ReplayTarget without looking at a scene.
 * parseTarget trims the text and strips its quotes, tries it as a point, then splits it at slashes
 * and tries the first part as Class.Field; what remains is a name path. Quoted text skips both the
 * point and the field attempt. No class is looked up here, so an object's name such as Door.Left
 * comes out as a field target, and TargetResolver goes back to the kept text.
 */
#include "run/ReplayTarget.h"

#include <cctype>
#include <charconv>

#include "run/TextScan.h"

namespace headless {

namespace {

bool isIdentifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Keeps empty parts, so "a//b" gives "a", "" and "b" and parseTarget can refuse it. The result has
// at least one part.
std::vector<std::string> splitPath(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto slash = text.find('/', from);
        parts.emplace_back(text.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    return parts;
}

std::optional<engine::Vec2> readPoint(std::string_view text) {
    const auto comma = text.find(',');
    // Exactly one comma makes a point; "1,2,3" is no point and goes on to be read as a name.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    const auto x = readNumber(trimSpaces(text.substr(0, comma)));
    const auto y = readNumber(trimSpaces(text.substr(comma + 1)));
    if (!x || !y) return std::nullopt;
    return engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// "Class.Field" or "Class.Field[i]"; false when the part is a plain name.
bool readField(std::string_view part, ReplayTarget& target, std::string& error) {
    const auto dot = part.find('.');
    if (dot == std::string_view::npos || !isIdentifier(part.substr(0, dot))) return false;
    std::string_view field = part.substr(dot + 1);
    std::string_view index;
    const auto bracket = field.find('[');
    if (bracket != std::string_view::npos) {
        index = field.substr(bracket);
        field = field.substr(0, bracket);
    }
    // A second dot ends here with no error set, so "A.b.c" stays a plain name.
    if (!isIdentifier(field)) return false;
    if (!index.empty()) {
        int value = -1;
        const std::string_view digits = index.substr(1, index.size() - 2);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first non-digit and accepts a minus sign, so the end and the
        // sign are both checked: "[1x]" and "[-1]" are errors.
        if (index.size() < 3 || index.back() != ']' || ec != std::errc() || end != digits.data() + digits.size() ||
            value < 0) {
            error = "bad index in \"" + std::string(part) + "\" (write Class.Field[0])";
            return false;
        }
        target.index = value;
    }
    target.kind = ReplayTarget::Kind::Field;
    target.className = std::string(part.substr(0, dot));
    target.fieldName = std::string(field);
    return true;
}

}  // namespace

std::optional<ReplayTarget> parseTarget(std::string_view text, std::string& error) {
    text = trimSpaces(text);
    error.clear();
    if (text.empty()) {
        error = "missing target";
        return std::nullopt;
    }
    ReplayTarget target;
    bool quoted = false;
    if (text.front() == '"') {
        if (text.size() < 2 || text.back() != '"' ||
            text.substr(1, text.size() - 2).find('"') != std::string_view::npos) {
            error = "unmatched quote in " + std::string(text);
            return std::nullopt;
        }
        text = text.substr(1, text.size() - 2);
        quoted = true;
        if (text.empty()) {
            error = "empty target \"\"";
            return std::nullopt;
        }
    }
    target.text = std::string(text);
    if (!quoted) {
        if (const auto point = readPoint(text)) {
            target.kind = ReplayTarget::Kind::Point;
            target.point = *point;
            return target;
        }
    }
    target.path = splitPath(text);
    for (const auto& part : target.path)
        if (part.empty()) {
            error = "empty name in path \"" + target.text + "\"";
            return std::nullopt;
        }
    if (!quoted) {
        // False means either a plain name or a bad index; only the bad index leaves error set,
        // which relies on error being cleared at the top.
        if (readField(target.path.front(), target, error)) {
            target.path.erase(target.path.begin());
        } else if (!error.empty()) {
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace headless
