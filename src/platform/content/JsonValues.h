#pragma once

// Internal to the content readers: the scene loader (src/platform/content)
// and the sound recipe reader (src/platform/audio) include this.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/content/JsonPointer.h"
#include "platform/core/Math.h"

namespace engine::scenefile {

// What a value is, short and printable, for error texts: "a string", "1.5",
// "null", "true", "a list of 3 values", "an object".
std::string describe(const nlohmann::json& value);
// A string value as written, quoted and cut short: "\"../x\"".
std::string quoted(const nlohmann::json& stringValue);

// Throw "expected <what>, found <found>" at this spot; found is described,
// or given as text.
[[noreturn]] void throwExpected(const JsonPointer& at, std::string_view what, const nlohmann::json& found);
[[noreturn]] void throwExpectedText(const JsonPointer& at, std::string_view what, std::string_view found);

// Plain values; each throws a SceneFileError naming the spot when the value
// does not fit. A bad number inside a list is reported at its own index.
bool readBool(const nlohmann::json& value, const JsonPointer& at);
const std::string& readString(const nlohmann::json& value, const JsonPointer& at);
int readInt(const nlohmann::json& value, const JsonPointer& at);
float readFloat(const nlohmann::json& value, const JsonPointer& at);
Vec2 readVec2(const nlohmann::json& value, const JsonPointer& at);
// [x, y] leaves z at missingZ.
Vec3 readVec3(const nlohmann::json& value, const JsonPointer& at, float missingZ = 0);
Color readColor(const nlohmann::json& value, const JsonPointer& at);

}  // namespace engine::scenefile
