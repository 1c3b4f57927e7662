#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Arg.h"

namespace engine {

class Component;
class Object;
struct TypeInfo;

// What a scene file may set on a field.
enum class FieldKind {
    Int, Float, Bool, String, Vec2, Vec3, Color, Enum,
    Object, Component, Picture, Sound
};

std::string_view fieldKindName(FieldKind kind);

// The values a scene file may give an int or float field (its elements, for a
// list), where more would cost the game more than it can give: a pool of two
// billion particles, say.
struct NumberRange {
    double lowest = 0;
    double highest = 0;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    // Address of the field (or of the whole array) in a component.
    std::function<void*(Component&)> address;
    // Arrays: resize, and the address of element i.
    std::function<void(void*, std::size_t)> resize;
    std::function<void*(void*, std::size_t)> element;
    std::function<std::size_t(void*)> size;
    // Enum fields: store an integer; scene files may set 0 to enumCount - 1,
    // or any integer when the enum does not say how many values it has.
    std::function<void(void*, int)> setEnum;
    int enumCount = 0;
    // Int and float fields declared with a range.
    std::optional<NumberRange> range;
    // Gives a reference or array the field name for content reports.
    std::function<void(void*, const char*)> setLabel;
    // References: read and write the target of one element.
    std::function<Id(void*)> getRef;
    std::function<void(void*, Id)> setRef;
    // Component references: the wanted type, and finding it on an object.
    std::function<Id(Object&)> findComponent;
    std::string componentType;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool routine = false;
    std::function<void(Component&, const Arg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // At most one live component of this class per object: adding another
    // gives back the one already there (a second drag handle on one object
    // would move it twice and outlive its removal).
    bool onePerObject = false;
    // False when the class keeps Component's empty update: the scene then
    // never calls it.
    bool updates = true;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
};

// Every component class that scene files may name, by class name.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(const TypeInfo& info);
    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::vector<const TypeInfo*> m_types;
};

}  // namespace engine
