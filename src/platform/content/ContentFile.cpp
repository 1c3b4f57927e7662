#include "platform/content/ContentFile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/SceneFileError.h"
#include "platform/services/DurableFile.h"
#include "platform/services/LogText.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each key of a place, and the words of a problem (which quote at most a short value).
constexpr std::size_t kMaxShownKey = 80;
constexpr std::size_t kMaxShownProblem = 240;
// A place nested as deep as a scene may go, with every key cut, fits.
constexpr std::size_t kMaxShownPlace = 8192;

// "/objects/0/kkkk...": every key of the place cut on its own, so a deep
// place still ends where the problem is.
std::string shownPlace(std::string_view pointer) {
    std::string shown;
    for (std::size_t start = 0; start < pointer.size();) {
        const std::size_t slash = std::min(pointer.find('/', start + 1), pointer.size());
        shown += logSafe(pointer.substr(start, slash - start), kMaxShownKey);
        start = slash;
    }
    return logSafe(shown, kMaxShownPlace);
}

// The parser's words as "line 3, column 7: not valid JSON: <what>", without
// its exception tag and kept to printable ASCII, since it quotes the bytes it
// choked on.
std::string parseErrorText(const json::exception& e) {
    std::string printable = e.what();
    for (char& c : printable)
        if (c < 0x20 || c > 0x7e) c = '?';
    std::string_view text = printable;
    if (const auto tagEnd = text.find("] "); tagEnd != std::string_view::npos) text.remove_prefix(tagEnd + 2);
    constexpr std::string_view kAt = "parse error at ";
    constexpr std::string_view kPlain = "parse error: ";
    std::string out;
    if (text.starts_with(kAt)) {
        text.remove_prefix(kAt.size());
        if (const auto colon = text.find(": "); colon != std::string_view::npos) {
            out.append(text.substr(0, colon)).append(": not valid JSON: ").append(text.substr(colon + 2));
            return out;
        }
    }
    if (text.starts_with(kPlain)) text.remove_prefix(kPlain.size());
    out.append("not valid JSON: ").append(text);
    return out;
}

// "line 2, column 5" of the byte at offset, counted as the parser does.
std::string positionOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

}  // namespace

bool readContentFile(const fs::path& file, std::size_t maxBytes, std::string& text, std::string& error) {
    std::string content;
    std::string why;
    // Never blocks on a pipe nor reads a device without end; a symlink to a file is followed.
    switch (readWholeFile(file, maxBytes, content, why, Symlinks::Follow)) {
        case ReadStatus::Ok:
            text = std::move(content);
            error.clear();
            return true;
        case ReadStatus::Missing:
            error = "can't be read";
            return false;
        case ReadStatus::TooLarge:
            error = "is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        case ReadStatus::Failed:
            break;
    }
    error = "can't be read: " + why;
    return false;
}

std::string contentFileLabel(const fs::path& folder, std::string_view fileName) {
    fs::path normal = folder.lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    return (normal.filename() / std::string(fileName)).generic_string();
}

bool parseContentJson(std::string_view text, std::string_view fileLabel, json& document, std::string& error) {
    // The parser takes a NUL byte for the end of the text and would quietly
    // skip whatever follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = std::string(fileLabel) + ": " + positionOf(text, nul) + ": not valid JSON: a NUL byte";
        return false;
    }
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // The parser quotes the token it choked on whole, a number of 4 MB included.
        error = std::string(fileLabel) + ": " + logSafe(parseErrorText(e), kMaxShownProblem);
        return false;
    }
    return true;
}

std::string contentErrorText(std::string_view fileLabel, const SceneFileError& e) {
    std::string text(fileLabel);
    text += ": ";
    // A key of a file is outside text of any length: cut and escaped like the rest.
    if (!e.at().isRoot()) text += shownPlace(e.at().text()) + ": ";
    return text + logSafe(e.what(), kMaxShownProblem);
}

}  // namespace engine
