#include "platform/content/JsonValues.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/content/HexColor.h"
#include "platform/content/SceneFileError.h"
#include "platform/reflect/TypeInfo.h"

namespace engine::scenefile {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxShownLength = 60;

// Cuts at a character boundary so the log never gets half a UTF-8 sequence.
std::string shortened(std::string text) {
    if (text.size() <= kMaxShownLength) return text;
    std::size_t cut = kMaxShownLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    text.resize(cut);
    return text + "...";
}

bool isFlat(const json& list) {
    for (const json& item : list)
        if (item.is_structured()) return false;
    return true;
}

// The float a number becomes, or nothing when it is too large for one.
bool toFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return false;
    out = static_cast<float>(d);
    return true;
}

// count numbers in [minCount, maxCount], each within [low, high].
bool readFloats(const json& value, std::size_t minCount, std::size_t maxCount, float low, float high, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!toFloat(value[i], out[i]) || out[i] < low || out[i] > high) return false;
    return true;
}

}  // namespace

std::string describe(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array() && !isFlat(value)) return "a list of " + std::to_string(value.size()) + " values";
    return shortened(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

void throwExpected(const JsonPointer& at, std::string_view what, const json& got) {
    throw SceneFileError(at, "expected " + std::string(what) + ", got " + describe(got));
}

bool readBool(const json& value, const JsonPointer& at) {
    if (!value.is_boolean()) throwExpected(at, fieldKindName(FieldKind::Bool), value);
    return value.get<bool>();
}

const std::string& readString(const json& value, const JsonPointer& at) {
    if (!value.is_string()) throwExpected(at, fieldKindName(FieldKind::String), value);
    return value.get_ref<const std::string&>();
}

int readInt(const json& value, const JsonPointer& at) {
    double whole = 0;
    if (value.is_number_unsigned()) {
        whole = static_cast<double>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        whole = static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>()) {
        whole = value.get<double>();  // 2.0 is an integer too
    } else {
        throwExpected(at, fieldKindName(FieldKind::Int), value);
    }
    if (whole < static_cast<double>(INT_MIN) || whole > static_cast<double>(INT_MAX))
        throwExpected(at, "an integer from -2147483648 to 2147483647", value);
    return static_cast<int>(whole);
}

float readFloat(const json& value, const JsonPointer& at) {
    float out = 0;
    if (!value.is_number()) throwExpected(at, fieldKindName(FieldKind::Float), value);
    if (!toFloat(value, out)) throwExpected(at, "a number no larger than 3.4e38", value);
    return out;
}

Vec2 readVec2(const json& value, const JsonPointer& at) {
    float v[2] = {};
    if (!readFloats(value, 2, 2, -FLT_MAX, FLT_MAX, v)) throwExpected(at, fieldKindName(FieldKind::Vec2), value);
    return {v[0], v[1]};
}

Vec3 readVec3(const json& value, const JsonPointer& at, float missingZ) {
    float v[3] = {0, 0, missingZ};
    if (!readFloats(value, 2, 3, -FLT_MAX, FLT_MAX, v)) throwExpected(at, fieldKindName(FieldKind::Vec3), value);
    return {v[0], v[1], v[2]};
}

Color readColor(const json& value, const JsonPointer& at) {
    if (value.is_string()) {
        if (auto color = parseHexColor(value.get_ref<const std::string&>())) return *color;
    } else {
        float c[4] = {1, 1, 1, 1};
        if (readFloats(value, 3, 4, 0.0f, 1.0f, c)) return {c[0], c[1], c[2], c[3]};
    }
    throwExpected(at, fieldKindName(FieldKind::Color), value);
}

}  // namespace engine::scenefile
