#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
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

    // The first object with a path wins, in file order.
    void addObject(const std::string& path, Object& object);
    // element: the index for an array field, nothing for a single one.
    void queue(Component& owner, const FieldInfo& field, std::optional<std::size_t> element, std::string path,
               JsonPointer at);
    void resolveAll();

private:
    struct Pending {
        Component* owner;
        const FieldInfo* field;
        std::optional<std::size_t> element;
        std::string path;
        JsonPointer at;
    };

    void resolve(const Pending& pending) const;
    void reportMiss(const Pending& pending, const std::string& problem) const;

    std::string m_fileLabel;
    std::unordered_map<std::string, Object*> m_objects;
    std::vector<Pending> m_pending;
};

}  // namespace engine
