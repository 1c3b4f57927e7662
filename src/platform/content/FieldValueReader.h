#pragma once

// Internal to the scene loader: only src/platform/content/*.cpp include this.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/content/JsonPointer.h"

namespace engine {

class Component;
class ReferenceResolver;
struct FieldInfo;

// Sets one declared field of a component from its scene-file value, as the
// field's kind asks. References are only checked here and handed to refs,
// which sets them once the whole file is built. Throws SceneFileError.
class FieldValueReader {
public:
    FieldValueReader(Component& component, ReferenceResolver& refs) : m_component(component), m_refs(refs) {}

    void read(const FieldInfo& field, const nlohmann::json& value, const JsonPointer& at);

private:
    void readElement(const FieldInfo& field, void* address, const nlohmann::json& value, const JsonPointer& at,
                     std::optional<std::size_t> element);
    void readReference(const FieldInfo& field, void* address, const nlohmann::json& value, const JsonPointer& at,
                       std::optional<std::size_t> element);

    Component& m_component;
    ReferenceResolver& m_refs;
};

}  // namespace engine
