#pragma once

#include <string>
#include <string_view>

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

// False, with a short reason naming the line, when text is not a complete
// preference file in the format above; out is then left untouched. What a
// hand edit makes of the same data is read as that data: lines ended by
// "\r\n", blank lines after the end line, no line break after it.
bool decodePrefFile(std::string_view text, PrefMap& out, std::string& error);

}  // namespace engine
