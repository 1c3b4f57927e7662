#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/JsonPointer.h"

namespace engine {

class Component;
class Object;
struct FieldInfo;

// The second pass of a scene file: references name objects by path, and a
// path may point forward in the file, so they are set once every object of
// the file exists. A target that is not there leaves the reference empty and
// writes one log line; the game carries on.
class ReferenceResolver {
public:
    explicit ReferenceResolver(std::string fileLabel) : m_fileLabel(std::move(fileLabel)) {}

    // element: the index for an array field, nothing for a single one.
    void queue(Component& owner, const FieldInfo& field, std::optional<std::size_t> element, std::string path,
               JsonPointer at);
    // Paths start at roots, the file's own top-level objects, never at
    // objects of another scene.
    void resolveAll(const std::vector<Object*>& roots);

private:
    struct Pending {
        Component* owner;
        const FieldInfo* field;
        std::optional<std::size_t> element;
        std::string path;
        JsonPointer at;
    };

    void resolve(const Pending& pending, const std::vector<Object*>& roots) const;
    void reportMiss(const Pending& pending, const std::string& problem) const;

    std::string m_fileLabel;
    std::vector<Pending> m_pending;
};

}  // namespace engine
