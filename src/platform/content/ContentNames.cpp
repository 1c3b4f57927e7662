/*
 * Checks names by their characters and paths part by part. everyPart splits at slashes and hands
 * each piece to isAssetPart or isValidObjectName, so the two kinds of path differ only in that
 * check.
 */
#include "platform/content/ContentNames.h"

namespace engine {

namespace {

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isPlainChar(char c) { return isAsciiAlnum(c) || c == '_' || c == '-' || c == ' '; }

bool isAssetPart(std::string_view part) {
    // Refusing a leading dot rules out "." and ".." as parts; "a..b" passes.
    if (part.empty() || part.front() == '.') return false;
    for (char c : part)
        if (!isPlainChar(c) && c != '.') return false;
    return true;
}

// Empty text counts as one empty part, and "a/" ends in one; both checks refuse it.
template <class PartCheck>
bool everyPart(std::string_view text, PartCheck check) {
    while (true) {
        const auto slash = text.find('/');
        if (!check(text.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        text.remove_prefix(slash + 1);
    }
}

}  // namespace

bool isPlainSceneName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isPlainChar(c)) return false;
    return true;
}

bool isPlainAssetName(std::string_view name) { return everyPart(name, isAssetPart); }

bool isValidObjectName(std::string_view name) { return !name.empty() && name.find('/') == std::string_view::npos; }

bool isValidObjectPath(std::string_view path) { return everyPart(path, isValidObjectName); }

}  // namespace engine
