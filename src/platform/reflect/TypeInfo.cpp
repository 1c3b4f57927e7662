/*
 * Finds fields, methods and component types by name with linear searches, and words kinds for
 * messages. The registry holds pointers to type tables rather than copies, in the order in which
 * static initialisation adds them.
 */
#include "platform/reflect/TypeInfo.h"

#include <algorithm>

#include "platform/core/DebugLog.h"

namespace engine {

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::Bool: return "true or false";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "a list of 2 numbers";
        case FieldKind::Vec3: return "a list of 2 or 3 numbers";
        case FieldKind::Color: return "a list of 3 or 4 numbers from 0 to 1, or \"#rrggbb(aa)\"";
        case FieldKind::Enum: return "an integer";
        case FieldKind::Object: return "an object path or null";
        case FieldKind::Component: return "an object path or null";
        case FieldKind::Picture: return "a picture name";
        case FieldKind::Sound: return "a sound name";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new kind has no text.
    return "a value";
}

std::string_view argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

// The numbers follow the order of alternatives in Arg, so both must change together: an Arg
// holding 2.5f has index 2 and gives Float.
ArgKind argKindOf(const Arg& arg) {
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::String;
        case 4: return ArgKind::Object;
        default: return ArgKind::None;
    }
}

// The result points into the fields vector, so adding a field may invalidate it.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

// Built on first use, since registrations in different source files run in no fixed order before
// main.
TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

// The first table under a name stays; a second is logged and ignored. Only the address is kept, so
// info must outlive the registry's use of it.
void TypeRegistry::add(const TypeInfo& info) {
    if (find(info.name)) {
        debugLog().write("component type \"" + info.name + "\" registered twice");
        return;
    }
    m_types.push_back(&info);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const TypeInfo* t : m_types)
        if (t->name == name) return t;
    return nullptr;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const TypeInfo* t : m_types) out.push_back(t->name);
    // Sorted so that the result does not depend on registration order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
