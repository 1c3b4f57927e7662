/*
 * Checks JSON values, converts them to plain and math types, and words the error when one does not
 * fit. The readers test the JSON type before converting, because the library's own exceptions
 * would not carry the spot in the file. Vectors and list colours go through readFloats to
 * readFloat, one element at a time. Refusals all end in throwExpectedText, which throws the
 * SceneFileError.
 */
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

constexpr std::size_t kMaxShownLength = 80;

// Cuts at a character boundary so the log never gets half a UTF-8 sequence.
std::string shortened(std::string text) {
    if (text.size() <= kMaxShownLength) return text;
    // The text is longer than the limit here, so text[cut] exists. If byte 80 is the second half
    // of a two-byte character, cut moves to 79 and the whole character goes.
    std::size_t cut = kMaxShownLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    text.resize(cut);
    return text + "...";
}

// On one line, with bad UTF-8 replaced: by default dump throws on it, and the real error would be
// lost.
std::string written(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Number values as the float a field stores, or nothing when one cannot hold it.
bool toFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Checked as a double, since converting a value beyond float's range is undefined. 1e39 is
    // refused, and so is a NaN, because the test is negated.
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return false;
    out = static_cast<float>(d);
    return true;
}

// A list of minCount to maxCount numbers, into out.
void readFloats(const json& value, const JsonPointer& at, std::string_view what, std::size_t minCount,
                std::size_t maxCount, float* out) {
    // The size is checked before anything is written, as out has room for maxCount floats only.
    // Slots past the end of a shorter list keep the caller's defaults.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) throwExpected(at, what, value);
    for (std::size_t i = 0; i < value.size(); ++i) out[i] = readFloat(value[i], at.index(i));
}

}  // namespace

std::string describe(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
        case json::value_t::string:
            return "a string";
        default:
            // Numbers, booleans and null are short enough to show as they are written.
            return shortened(written(value));
    }
}

std::string quoted(const json& stringValue) { return shortened(written(stringValue)); }

void throwExpected(const JsonPointer& at, std::string_view what, const json& found) {
    throwExpectedText(at, what, describe(found));
}

void throwExpectedText(const JsonPointer& at, std::string_view what, std::string_view found) {
    throw SceneFileError(at, "expected " + std::string(what) + ", found " + std::string(found));
}

bool readBool(const json& value, const JsonPointer& at) {
    if (!value.is_boolean()) throwExpected(at, fieldKindName(FieldKind::Bool), value);
    return value.get<bool>();
}

// The result refers to the string inside value, so it must not be used after the document is gone.
const std::string& readString(const json& value, const JsonPointer& at) {
    if (!value.is_string()) throwExpected(at, fieldKindName(FieldKind::String), value);
    return value.get_ref<const std::string&>();
}

int readInt(const json& value, const JsonPointer& at) {
    // A double holds every 32-bit int exactly, so one range check serves all three cases. Larger
    // 64-bit values may be rounded but still land outside the range.
    double whole = 0;
    // Asked first because is_number_integer is also true for unsigned values, and a huge one read
    // as int64_t could turn negative.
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
    // Kept apart from the range check so that a string and 1e39 get different messages.
    if (!value.is_number()) throwExpected(at, fieldKindName(FieldKind::Float), value);
    if (!toFloat(value, out)) throwExpected(at, "a number from -3.4e38 to 3.4e38", value);
    return out;
}

Vec2 readVec2(const json& value, const JsonPointer& at) {
    float v[2] = {};
    readFloats(value, at, fieldKindName(FieldKind::Vec2), 2, 2, v);
    return {v[0], v[1]};
}

Vec3 readVec3(const json& value, const JsonPointer& at, float missingZ) {
    // With missingZ 1, the list [3, 4] becomes (3, 4, 1), because readFloats writes only the first
    // two slots.
    float v[3] = {0, 0, missingZ};
    readFloats(value, at, fieldKindName(FieldKind::Vec3), 2, 3, v);
    return {v[0], v[1], v[2]};
}

Color readColor(const json& value, const JsonPointer& at) {
    if (value.is_string()) {
        if (auto color = parseHexColor(value.get_ref<const std::string&>())) return *color;
        throwExpectedText(at, "a colour \"#rrggbb\" or \"#rrggbbaa\"", quoted(value));
    }
    // The fourth value stays 1 when the list has three.
    float c[4] = {1, 1, 1, 1};
    readFloats(value, at, fieldKindName(FieldKind::Color), 3, 4, c);
    // Goes by the list's size, not by 4, since value[i] must exist for the message. readFloats has
    // already made sure that it is at most 4.
    for (std::size_t i = 0; i < value.size(); ++i)
        if (c[i] < 0 || c[i] > 1) throwExpected(at.index(i), "a number from 0 to 1", value[i]);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine::scenefile
