#pragma once

// Internal to the scene loader: only src/platform/content/*.cpp include this.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/content/JsonPointer.h"
#include "platform/core/Math.h"

namespace engine::scenefile {

// A short, printable form of a value for error texts ("5", "\"Hall\"", "[1,2]").
std::string describe(const nlohmann::json& value);

// Throws the "expected <what>, got <value>" error at this spot.
[[noreturn]] void throwExpected(const JsonPointer& at, std::string_view what, const nlohmann::json& got);

// Plain values; each throws a SceneFileError naming the spot when the value
// does not fit.
bool readBool(const nlohmann::json& value, const JsonPointer& at);
const std::string& readString(const nlohmann::json& value, const JsonPointer& at);
int readInt(const nlohmann::json& value, const JsonPointer& at);
float readFloat(const nlohmann::json& value, const JsonPointer& at);
Vec2 readVec2(const nlohmann::json& value, const JsonPointer& at);
// [x, y] leaves z at missingZ.
Vec3 readVec3(const nlohmann::json& value, const JsonPointer& at, float missingZ = 0);
Color readColor(const nlohmann::json& value, const JsonPointer& at);

}  // namespace engine::scenefile
