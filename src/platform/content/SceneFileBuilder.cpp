/*
 * Walks a scene document from the top down and creates its objects and components on the way.
 * build checks the top level, buildObject makes one object and calls itself for the children, and
 * addComponent attaches a component and passes its fields to a FieldValueReader. References
 * collect in m_refs and are resolved after the last object is made. The counters and the root list
 * are never reset, so a builder serves for one document.
 */
#include "platform/content/SceneFileBuilder.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/content/ContentNames.h"
#include "platform/content/FieldValueReader.h"
#include "platform/content/JsonValues.h"
#include "platform/content/SceneFileError.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace engine {

using nlohmann::json;
using namespace scenefile;

namespace {

// Deep enough for any real scene; it keeps a malicious file from exhausting the stack.
constexpr int kMaxDepth = 64;

constexpr std::array<std::string_view, 8> kObjectKeys = {"name",     "tag",   "active",     "position",
                                                         "rotation", "scale", "components", "children"};

// Without this check a misspelt key such as "postion" would be passed over and the object would
// keep its default place.
void rejectUnknownKeys(const json& description, const JsonPointer& at) {
    for (const auto& [key, value] : description.items()) {
        bool known = false;
        for (std::string_view k : kObjectKeys) known = known || k == key;
        if (!known)
            throw SceneFileError(at.key(key), "unknown key " + quoted(json(key)) +
                                                  " (an object has name, tag, active, position, rotation, scale, "
                                                  "components, children)");
    }
}

// Null means the key is absent. A key written with the value null still gives a pointer, so "tag":
// null reaches readString and is an error.
const json* member(const json& description, const char* key) {
    const auto it = description.find(key);
    return it == description.end() ? nullptr : &*it;
}

const json& listAt(const json& description, const char* key, const JsonPointer& at) {
    // Static, so that the returned reference outlives the call. Callers see a missing list as an
    // empty one.
    static const json empty = json::array();
    const json* list = member(description, key);
    if (!list) return empty;
    if (!list->is_array()) throwExpected(at.key(key), "a list", *list);
    return *list;
}

// Every reference and array is named after its field, so a report at run
// time says which one was empty.
void labelFields(const TypeInfo& type, Component& component) {
    for (const FieldInfo& field : type.fields)
        if (field.setLabel) field.setLabel(field.address(component), field.name.c_str());
}

}  // namespace

void SceneFileBuilder::build(const json& document) {
    const JsonPointer root;
    if (!document.is_object()) throwExpected(root, "an object with an \"objects\" list", document);
    for (const auto& [key, value] : document.items())
        if (key != "objects")
            throw SceneFileError(root.key(key),
                                 "unknown key " + quoted(json(key)) + " (a scene file has only \"objects\")");
    // Asked separately because listAt would take a missing list for an empty one: {} is an error,
    // while {"objects": []} builds nothing and succeeds.
    if (!member(document, "objects")) throw SceneFileError(root, "a scene file needs an \"objects\" list");
    const json& objects = listAt(document, "objects", root);
    for (std::size_t i = 0; i < objects.size(); ++i) buildObject(objects[i], root.key("objects").index(i), nullptr, 1);
    // Has to follow the loop, since a reference in the first object may name the last one.
    m_refs.resolveAll(m_roots);
}

void SceneFileBuilder::buildObject(const json& description, const JsonPointer& at, Object* parent, int depth) {
    // Top-level objects have depth 1, so a chain of 64 objects passes and the 65th throws.
    if (depth > kMaxDepth)
        throw SceneFileError(at, "objects may be nested at most " + std::to_string(kMaxDepth) + " deep");
    if (!description.is_object()) throwExpected(at, "an object with a \"name\"", description);
    // Counted before the object is made: number 20000 passes, and number 20001 throws without
    // being created.
    if (++m_objects > kMaxObjects)
        throw SceneFileError(at, "a scene file may hold at most " + std::to_string(kMaxObjects) + " objects");
    rejectUnknownKeys(description, at);
    const json* nameValue = member(description, "name");
    if (!nameValue) throw SceneFileError(at, "an object needs a \"name\"");
    const std::string& name = readString(*nameValue, at.key("name"));
    if (!isValidObjectName(name))
        throwExpectedText(at.key("name"), "an object name (not empty, no '/')", quoted(*nameValue));

    Object& object = m_scene.createObject(name, parent);
    // Recorded at once, before any step below can throw, so that a failed build still lists this
    // root for the caller to destroy.
    if (!parent) m_roots.push_back(&object);
    // From here on a missing key leaves the new object's own default in place.
    if (const json* tag = member(description, "tag")) object.setTag(readString(*tag, at.key("tag")));
    if (const json* active = member(description, "active")) object.setActive(readBool(*active, at.key("active")));
    if (const json* v = member(description, "position")) object.setLocalPosition(readVec3(*v, at.key("position")));
    if (const json* v = member(description, "rotation")) object.setLocalEulerAngles(readVec3(*v, at.key("rotation")));
    // A flat [x, y] scale keeps depth as it is: a z of 0 would flatten the children.
    if (const json* v = member(description, "scale")) object.setLocalScale(readVec3(*v, at.key("scale"), 1));

    const json& components = listAt(description, "components", at);
    for (std::size_t i = 0; i < components.size(); ++i)
        addComponent(object, components[i], at.key("components").index(i));
    const json& children = listAt(description, "children", at);
    // The parent is already attached to the tree, so a child that throws is still reached through
    // its root.
    for (std::size_t i = 0; i < children.size(); ++i)
        buildObject(children[i], at.key("children").index(i), &object, depth + 1);
}

void SceneFileBuilder::addComponent(Object& object, const json& description, const JsonPointer& at) {
    if (!description.is_object()) throwExpected(at, "a component: an object with a \"type\"", description);
    if (++m_components > kMaxComponents)
        throw SceneFileError(at, "a scene file may hold at most " + std::to_string(kMaxComponents) + " components");
    const json* typeValue = member(description, "type");
    if (!typeValue) throw SceneFileError(at, "a component needs a \"type\"");
    const std::string& typeName = readString(*typeValue, at.key("type"));
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    // Settled before attach, so an unknown type adds nothing to the object. A registered type
    // without a create function is refused in the same way.
    if (!type || !type->create) throw SceneFileError(at.key("type"), "unknown component type " + quoted(*typeValue));

    Component& component = object.attach(type->create());
    FieldValueReader fields(component, m_refs);
    // The library's default object type keeps keys sorted, so fields are set in that order and not
    // as the file lists them. No field may depend on another being set first.
    for (const auto& [key, value] : description.items()) {
        // "type" and "enabled" are taken before the field lookup, so a declared field with either
        // name could not be set from a file.
        if (key == "type") continue;
        if (key == "enabled") {
            component.setEnabled(readBool(value, at.key(key)));
            continue;
        }
        const FieldInfo* field = type->field(key);
        if (!field) throw SceneFileError(at.key(key), type->name + " has no field " + quoted(json(key)));
        // A bad value throws with the component attached and partly set; the caller then removes
        // the whole object.
        fields.read(*field, value, at.key(key));
    }
    // Done last, once the values are in place, and for all fields of the type, including those the
    // file does not mention.
    labelFields(*type, component);
}

}  // namespace engine
