/*
 * Turns a preference map into text and back. Encoding escapes keys so that '=' and line breaks
 * keep their meaning, and closes with a key count. Decoding goes line by line through three
 * stages, header, key lines and end line, and stops at the first error. It gathers values in a
 * local map and hands them over only after the end line has confirmed the count.
 */
#include "platform/services/PrefFileFormat.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace engine {
namespace {

constexpr std::string_view kHeader = "tinybistro-prefs 1";
constexpr std::string_view kHeaderPrefix = "tinybistro-prefs ";
constexpr std::string_view kEndPrefix = "end ";
constexpr char kHex[] = "0123456789abcdef";

bool isRawForbidden(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The backslash must be escaped too, or a key holding the text \x3d would read back as '='. The
// key a=b becomes a\x3db.
void appendEscapedKey(std::string& out, std::string_view key) {
    for (const char ch : key) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '=' || isRawForbidden(byte)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += ch;
        }
    }
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Accepts just the two escapes that appendEscapedKey writes, though with hex digits of either
// case; any other use of a backslash fails.
bool unescapeKey(std::string_view text, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            key += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            key += '\\';
            i += 1;
            continue;
        }
        // Four characters are needed from the backslash on: with i = 0, \x3 has size 3 and is
        // refused, while \x3d has size 4 and passes.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
        const int high = hexDigit(text[i + 2]);
        const int low = hexDigit(text[i + 3]);
        if (high < 0 || low < 0) return false;
        key += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return true;
}

// from_chars stops quietly at the first character it cannot use, so 12x is caught by the ptr
// check. A value too large for Number is caught through ec.
template <typename Number>
bool parseWhole(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::string onLine(std::size_t lineNumber, std::string_view what) {
    return std::string(what) + " on line " + std::to_string(lineNumber);
}

}  // namespace

std::string encodePrefFile(const PrefMap& values) {
    std::string out;
    out += kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        appendEscapedKey(out, key);
        out += '=';
        out += std::to_string(value);
        out += '\n';
    }
    out += kEndPrefix;
    out += std::to_string(values.size());
    out += '\n';
    return out;
}

bool decodePrefFile(std::string_view text, PrefMap& out, std::string& error) {
    if (text.empty()) {
        error = "empty file";
        return false;
    }
    PrefMap values;
    std::string key;
    std::size_t lineNumber = 0;
    bool ended = false;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final line break find gives npos, so min takes the end of the text; start then
        // passes the end and the loop stops.
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        ++lineNumber;
        // Saved by an editor that ends lines the Windows way.
        if (line.ends_with('\r')) line.remove_suffix(1);

        if (lineNumber == 1) {
            if (line == kHeader) continue;
            error = line.starts_with(kHeaderPrefix) ? "unsupported version" : "not a preference file";
            return false;
        }
        if (ended) {
            if (isBlank(line)) continue;
            error = onLine(lineNumber, "text after the end line");
            return false;
        }
        // Runs on the raw line, before unescaping, so an escaped control byte in a key is still
        // accepted. A second '\r' at the line's end is refused here.
        for (const char ch : line) {
            if (isRawForbidden(static_cast<unsigned char>(ch))) {
                error = onLine(lineNumber, "control character");
                return false;
            }
        }
        // Keys have their own '=' escaped, so the first one ends the key. Looking for it before
        // the end prefix keeps a key such as "end 3" usable: "end 3=7" is a key line.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            std::size_t count = 0;
            if (!line.starts_with(kEndPrefix) || !parseWhole(line.substr(kEndPrefix.size()), count)) {
                error = onLine(lineNumber, "line without '='");
                return false;
            }
            // A file cut inside this line holds a shorter count, which never matches.
            if (count != values.size()) {
                error = onLine(lineNumber, "key count does not match");
                return false;
            }
            ended = true;
            continue;
        }
        if (!unescapeKey(line.substr(0, equals), key)) {
            error = onLine(lineNumber, "bad escape in key");
            return false;
        }
        int value = 0;
        if (!parseWhole(line.substr(equals + 1), value)) {
            error = onLine(lineNumber, "bad number");
            return false;
        }
        // Compared after unescaping, so a and \x61 count as the same key.
        if (!values.emplace(key, value).second) {
            error = onLine(lineNumber, "key listed twice");
            return false;
        }
    }
    // Also reached when the text holds nothing but the header.
    if (!ended) {
        error = "cut short (no end line)";
        return false;
    }
    out = std::move(values);
    return true;
}

}  // namespace engine
