/*
 * Turns a preference map into text and back. The text is a header line, one key=number line per
 * entry and an end line with the count, which lets the reader notice a file that was cut.
 * readPrefFile saves what it can: past the header, a bad line goes into unread with a reason in
 * problems, and reading goes on. boundRead then limits the size of what was read. decodePrefFile
 * is the strict form, which accepts no problem at all.
 */
#include "platform/services/PrefFileFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>

namespace engine {
namespace {

constexpr std::string_view kHeader = "tinybistro-prefs 1";
// Tells a header with another version from a foreign file: "tinybistro-prefs 2" is OtherVersion,
// "hello" is NotOurs.
constexpr std::string_view kHeaderPrefix = "tinybistro-prefs ";
constexpr std::string_view kEndPrefix = "end ";
constexpr char kHex[] = "0123456789abcdef";

bool isRawForbidden(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The first raw '=' on a line ends the key and a backslash starts an escape, so neither may appear
// bare inside a key: a=b is written a\x3db. Bytes from 0x80 up pass unchanged.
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

// Undoes appendEscapedKey. On false, key may hold a part of the result and must not be used.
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
        // An escape needs four characters, the last at i + 3. Anything but x or a second backslash
        // after the first, such as \n, is refused.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
        const int high = hexDigit(text[i + 2]);
        const int low = hexDigit(text[i + 3]);
        if (high < 0 || low < 0) return false;
        key += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return true;
}

template <typename Number>
bool parseWhole(std::string_view text, Number& value) {
    // from_chars stops at the first character that does not fit, so the ptr test is what refuses
    // "12abc".
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks only must stop here: substr from npos would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Clamped still delivers a usable value, though not the one written; Bad leaves value untouched.
enum class NumberRead { Ok, Clamped, Bad };

// Decimal digits with a sign and spaces around them; beyond 32 bits, the nearest int.
NumberRead readValue(std::string_view text, int& value) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The sign is already gone, so a second one, as in "+-5", fails the digit test.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return NumberRead::Bad;
    long long magnitude = 0;
    // 2147483649, one more than the magnitude of INT_MIN, so -2147483648 is still Ok and anything
    // lower is seen as Clamped. Capping after each digit keeps a number of any length from
    // overflowing long long.
    constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 2;
    for (const char digit : text) magnitude = std::min(kBeyond, magnitude * 10 + (digit - '0'));
    const long long signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int>(std::clamp<long long>(signedValue, INT_MIN, INT_MAX));
    return value == signedValue ? NumberRead::Ok : NumberRead::Clamped;
}

std::string onLine(std::size_t lineNumber, std::string_view what) {
    return std::string(what) + " on line " + std::to_string(lineNumber);
}

// The exact size of one line in the file, with '=' and the newline: coins with 12 takes 5 + 1 + 2
// + 1 = 9 bytes.
std::size_t encodedLineBytes(const std::string& key, int value) {
    std::string line;
    appendEscapedKey(line, key);
    return line.size() + 1 + std::to_string(value).size() + 1;
}

// Beyond kMaxReadPrefBytes, keeps the longest keys out until the rest encodes
// within kTrimmedReadPrefBytes: the game's own keys are short, so they stay.
void boundRead(PrefFileRead& read) {
    std::size_t total = encodePrefFile({}).size() + 10;  // the header and an end line of any count
    // The loop below erases through these saved iterators, so PrefMap has to be a container whose
    // erase leaves the other iterators valid, as std::map does.
    std::vector<std::pair<std::size_t, PrefMap::iterator>> bySize;
    for (auto it = read.values.begin(); it != read.values.end(); ++it) {
        const std::size_t bytes = encodedLineBytes(it->first, it->second);
        total += bytes;
        bySize.emplace_back(bytes, it);
    }
    if (total <= kMaxReadPrefBytes) return;
    // Longest first; the stable sort leaves lines of equal length in the order the map gave them.
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t left = 0;
    for (const auto& [bytes, it] : bySize) {
        if (total <= kTrimmedReadPrefBytes) break;
        // Removed entries go into unread in the file's own form, so a caller can keep them aside
        // like lines that could not be read.
        appendEscapedKey(read.unread, it->first);
        read.unread += '=' + std::to_string(it->second) + '\n';
        read.values.erase(it);
        total -= bytes;
        ++left;
    }
    read.problems.push_back(std::to_string(left) + " keys beyond " + std::to_string(kTrimmedReadPrefBytes) +
                            " bytes of keys, the longest");
}

}  // namespace

// A single entry coins with 12 gives the header, "coins=12" and "end 1". A key that itself begins
// with "end " stays distinct, because its line has an '='.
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

// The first line decides alone whether the rest is read at all. For kinds other than Prefs the
// result carries no values and no unread lines.
PrefFileRead readPrefFile(std::string_view text) {
    PrefFileRead read;
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.empty()) {
        read.kind = PrefFileRead::Kind::Empty;
        return read;
    }
    std::string key;
    std::size_t lineNumber = 0;
    bool ended = false;
    const auto setAside = [&read](std::string_view line, std::string problem) {
        read.unread.append(line);
        read.unread += '\n';
        read.problems.push_back(std::move(problem));
    };
    for (std::size_t start = 0; start < text.size();) {
        // Without another newline find gives npos, which min turns into the end of the text. The
        // encoder ends every line with a newline, so a last line without one marks a cut file.
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const bool lastCut = stop == text.size();
        std::string_view line = text.substr(start, stop - start);
        // Kept with its carriage returns, so a line set aside is stored as it stood in the file.
        const std::string_view asWritten = line;
        start = stop + 1;
        ++lineNumber;
        // Saved by an editor that ends lines the Windows way, or mended one twice.
        while (line.ends_with('\r')) line.remove_suffix(1);

        if (lineNumber == 1) {
            if (trimmed(line) == kHeader) continue;
            read.kind = line.starts_with(kHeaderPrefix) ? PrefFileRead::Kind::OtherVersion
                                                        : PrefFileRead::Kind::NotOurs;
            return read;
        }
        // Skipped, yet already counted, so the line numbers in messages agree with an editor's.
        if (isBlank(line)) continue;
        if (ended) {
            setAside(asWritten, onLine(lineNumber, "text after the end line"));
            continue;
        }
        const std::size_t equals = line.find('=');
        // Tested before the cut check below, so a complete end line that lacks only its newline is
        // accepted.
        if (equals == std::string_view::npos && line.starts_with(kEndPrefix)) {
            // Lines set aside are included in the comparison, as the writer had counted them as
            // keys: four values read and one bad line agree with "end 5".
            std::size_t count = 0;
            if (!parseWhole(trimmed(line.substr(kEndPrefix.size())), count)) {
                setAside(asWritten, onLine(lineNumber, "bad end line"));
                continue;
            }
            // A file cut inside this line holds a shorter count, which never matches.
            if (count != read.values.size() + std::count(read.unread.begin(), read.unread.end(), '\n'))
                read.problems.push_back(onLine(lineNumber, "key count does not match"));
            // Set even when the count is wrong, so the file is not also reported as cut short.
            ended = true;
            continue;
        }
        // A file cut inside its last key line may hold a shorter number: not to be trusted.
        if (lastCut) {
            setAside(asWritten, onLine(lineNumber, "line cut short"));
            continue;
        }
        // A tab beside a number is a harmless form; in a key, or a line that is none, no raw control byte is.
        const std::string_view checked = equals == std::string_view::npos ? line : line.substr(0, equals);
        if (std::any_of(checked.begin(), checked.end(),
                        [](char ch) { return isRawForbidden(static_cast<unsigned char>(ch)); })) {
            setAside(asWritten, onLine(lineNumber, "control character"));
            continue;
        }
        if (equals == std::string_view::npos) {
            setAside(asWritten, onLine(lineNumber, "line without '='"));
            continue;
        }
        // One key byte takes at most four characters when escaped, so a longer raw text cannot fit
        // and is refused before any unescaping. The exact limit is tested on the unescaped key
        // below.
        if (equals > kMaxPrefKeyBytes * 4 || !unescapeKey(line.substr(0, equals), key)) {
            setAside(asWritten, onLine(lineNumber, equals > kMaxPrefKeyBytes * 4 ? "key too long" : "bad escape in key"));
            continue;
        }
        if (key.size() > kMaxPrefKeyBytes) {
            setAside(asWritten, onLine(lineNumber, "key too long"));
            continue;
        }
        int value = 0;
        const NumberRead number = readValue(line.substr(equals + 1), value);
        if (number == NumberRead::Bad) {
            setAside(asWritten, onLine(lineNumber, "bad number"));
            continue;
        }
        // The first line for a key wins. Because the number is checked earlier, a line with a bad
        // number does not claim the key, and a later good line for it is still used.
        if (read.values.contains(key)) {
            setAside(asWritten, onLine(lineNumber, "key listed twice"));
            continue;
        }
        // The nearest value is used, so the line counts as read: it adds a problem but nothing to
        // unread.
        if (number == NumberRead::Clamped)
            read.problems.push_back(onLine(lineNumber, "number out of range, read as " + std::to_string(value)));
        read.values.emplace(key, value);
    }
    if (!ended) read.problems.push_back("cut short (no end line)");
    // Comes last because the total size and the longest keys are known only once all lines are in.
    boundRead(read);
    return read;
}

// out changes only on success. Of several problems the first found is reported, and even a clamped
// number makes the result false.
bool decodePrefFile(std::string_view text, PrefMap& out, std::string& error) {
    PrefFileRead read = readPrefFile(text);
    switch (read.kind) {
        case PrefFileRead::Kind::Empty:
            error = "empty file";
            return false;
        case PrefFileRead::Kind::NotOurs:
            error = "not a preference file";
            return false;
        case PrefFileRead::Kind::OtherVersion:
            error = "unsupported version";
            return false;
        case PrefFileRead::Kind::Prefs:
            break;
    }
    if (!read.problems.empty()) {
        error = read.problems.front();
        return false;
    }
    out = std::move(read.values);
    return true;
}

}  // namespace engine
