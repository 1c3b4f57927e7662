/*
 * Turns one JSON value into the stored value of a reflected component field. read finds the
 * field's address and either reads a single value or sizes an array and reads it element by
 * element; readElement then picks the reader for the field's kind. References take a longer path:
 * they are emptied here and queued with m_refs, so they have no target until the resolver runs. A
 * value that does not fit throws, and fields or elements set before it are not rolled back.
 */
#include "platform/content/FieldValueReader.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/SoundClip.h"
#include "platform/content/ContentNames.h"
#include "platform/content/JsonValues.h"
#include "platform/content/ReferenceResolver.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/Picture.h"

namespace engine {

using nlohmann::json;
using namespace scenefile;

namespace {

// A picture or sound name; null and "" mean none.
std::string readAssetName(FieldKind kind, const json& value, const JsonPointer& at) {
    if (value.is_null()) return {};
    if (!value.is_string()) throwExpected(at, fieldKindName(kind), value);
    const auto& name = value.get_ref<const std::string&>();
    if (!name.empty() && !isPlainAssetName(name))
        throwExpectedText(at, std::string(fieldKindName(kind)) + " (plain names joined by '/')", quoted(value));
    return name;
}

// An enum is written as its number. With an enumCount of 3 the values 0 to 2 pass and 3 throws;
// with a count of 0 the range check is skipped.
int readEnum(const FieldInfo& field, const json& value, const JsonPointer& at) {
    const int number = readInt(value, at);
    if (field.enumCount > 0 && (number < 0 || number >= field.enumCount))
        throwExpected(at, "an integer from 0 to " + std::to_string(field.enumCount - 1), value);
    return number;
}

// "an integer from 0 to 10000", "a number from 0 to 60"
std::string rangeText(const FieldInfo& field) {
    // A stream prints 60.0 as "60", where std::to_string would give "60.000000". It keeps six
    // significant digits, so 1000000 shows as "1e+06".
    const auto number = [](double v) {
        std::ostringstream text;
        text << v;
        return text.str();
    };
    return std::string(field.kind == FieldKind::Int ? "an integer" : "a number") + " from " +
           number(field.range->lowest) + " to " + number(field.range->highest);
}

template <class N>
N inRange(const FieldInfo& field, N number, const json& value, const JsonPointer& at) {
    // Both ends of the range are allowed, and a field without a range takes any number. Asking for
    // "not inside" rather than "outside" also refuses a NaN, which fails every comparison.
    if (field.range && !(number >= field.range->lowest && number <= field.range->highest))
        throwExpected(at, rangeText(field), value);
    return number;
}

}  // namespace

void FieldValueReader::read(const FieldInfo& field, const json& value, const JsonPointer& at) {
    void* address = field.address(m_component);
    if (!field.isArray) {
        // No element index: the address is the field itself, and a queued reference must later be
        // set there.
        readElement(field, address, value, at, std::nullopt);
        return;
    }
    if (!value.is_array()) throwExpected(at, "a list (each " + std::string(fieldKindName(field.kind)) + ")", value);
    // Sized before the loop, so that each element exists when its address is asked for. An empty
    // list leaves an array of size 0.
    field.resize(address, value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        readElement(field, field.element(address, i), value[i], at.index(i), i);
}

void FieldValueReader::readElement(const FieldInfo& field, void* address, const json& value, const JsonPointer& at,
                                   std::optional<std::size_t> element) {
    switch (field.kind) {
        case FieldKind::Int:
            *static_cast<int*>(address) = inRange(field, readInt(value, at), value, at);
            return;
        case FieldKind::Float:
            *static_cast<float*>(address) = inRange(field, readFloat(value, at), value, at);
            return;
        case FieldKind::Bool:
            *static_cast<bool*>(address) = readBool(value, at);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(address) = readString(value, at);
            return;
        case FieldKind::Vec2:
            *static_cast<Vec2*>(address) = readVec2(value, at);
            return;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(address) = readVec3(value, at);
            return;
        case FieldKind::Color:
            *static_cast<Color*>(address) = readColor(value, at);
            return;
        case FieldKind::Enum:
            // The enum's own C++ type is not known here, so the field's setter stores the number
            // instead of a cast.
            field.setEnum(address, readEnum(field, value, at));
            return;
        case FieldKind::Picture:
            *static_cast<Picture*>(address) = Picture{readAssetName(field.kind, value, at)};
            return;
        case FieldKind::Sound:
            *static_cast<SoundClip*>(address) = SoundClip{readAssetName(field.kind, value, at)};
            return;
        case FieldKind::Object:
        case FieldKind::Component:
            readReference(field, address, value, at, element);
            return;
    }
}

void FieldValueReader::readReference(const FieldInfo& field, void* address, const json& value, const JsonPointer& at,
                                     std::optional<std::size_t> element) {
    // Emptied before the checks, so null, or a path that later finds nothing, leaves no earlier
    // target behind.
    field.setRef(address, Id{});
    if (value.is_null()) return;
    if (!value.is_string()) throwExpected(at, fieldKindName(field.kind), value);
    const auto& path = value.get_ref<const std::string&>();
    if (!isValidObjectPath(path)) throwExpectedText(at, "an object path (names joined by '/')", quoted(value));
    // Only the form of the path has been checked; whether the object exists is settled in
    // resolveAll. The element index goes along so that the right array slot can be found again.
    m_refs.queue(m_component, field, element, path, at);
}

}  // namespace engine
