#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/PrefMap.h"

namespace engine {

// Text format of the preference file:
//
//   tinybistro-prefs 1
//   <key>=<value>        one line per key, sorted by key
//   end <count>          count of key lines; a file cut short has no end line
//
// Every line ends with '\n'. In keys, '\\' is written "\\\\" and '=', control
// bytes and DEL are written "\xHH" (two hex digits), so a key line holds no raw
// '=' before the value and no line break. Other bytes (UTF-8 included) are
// kept as they are. Values are decimal ints with an optional leading '-'.
std::string encodePrefFile(const PrefMap& values);

// A file this large is no preference file of ours.
inline constexpr std::size_t kMaxPrefFileBytes = 1 << 20;
// What one read may bring in, encoded: the rest of kMaxPrefFileBytes is room
// for what the game writes, so a save never makes a file the next read
// refuses. Beyond it a read keeps only kTrimmedReadPrefBytes, so that the
// game's own keys never make the next read leave out more.
inline constexpr std::size_t kMaxReadPrefBytes = kMaxPrefFileBytes / 4 * 3;
inline constexpr std::size_t kTrimmedReadPrefBytes = kMaxPrefFileBytes / 2;
// Longer keys are none of the game's: they are set aside, not read.
inline constexpr std::size_t kMaxPrefKeyBytes = 256;

// What a preference file gave, read as far as it can be understood.
struct PrefFileRead {
    enum class Kind {
        Prefs,        // ours: values holds what could be read
        Empty,        // no bytes at all
        NotOurs,      // no header of ours: some other file, never to be touched
        OtherVersion  // ours, written by a build with a format this one cannot read
    };
    Kind kind = Kind::Prefs;
    PrefMap values;
    // The lines that could not be understood, each ending in '\n', as they
    // were: to be kept aside, while every other value is used.
    std::string unread;
    // What was wrong or changed, naming lines ("bad number on line 4");
    // empty when the file is the format above or a harmless form of it.
    std::vector<std::string> problems;
};

// Reads what can be read. Harmless forms of the format are the same data: a
// UTF-8 byte-order mark, lines ended by "\r\n" (or more '\r'), blank lines,
// a '+' and spaces around a number, no line break after the end line. A
// number beyond 32 bits is brought to the nearest int (a problem, not a
// loss). A line that cannot be understood (a bad escape or number, a control
// byte, a key listed twice or longer than kMaxPrefKeyBytes, text after the
// end line, the last line of a file cut short) goes to unread. Beyond
// kMaxReadPrefBytes, keys go there too, the longest first.
PrefFileRead readPrefFile(std::string_view text);

// False, with a short reason naming the line, when text is not a whole
// preference file in the format above or a harmless form of it (readPrefFile
// with no problem); out is then left untouched.
bool decodePrefFile(std::string_view text, PrefMap& out, std::string& error);

}  // namespace engine
