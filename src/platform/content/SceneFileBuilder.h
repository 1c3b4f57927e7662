#pragma once

// Internal to the scene loader: only src/platform/content/*.cpp include this.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/content/JsonPointer.h"
#include "platform/content/ReferenceResolver.h"

namespace engine {

class Object;
class Scene;

// Turns a parsed scene file into objects of scene: objects with their
// transforms and components first, then the references between them.
// Throws SceneFileError on the first content error; the caller discards
// whatever was made by then.
class SceneFileBuilder {
public:
    // Far more than any scene needs; each costs memory and a share of every frame.
    static constexpr std::size_t kMaxObjects = 20000;
    static constexpr std::size_t kMaxComponents = 50000;

    SceneFileBuilder(Scene& scene, std::string fileLabel) : m_scene(scene), m_refs(std::move(fileLabel)) {}

    void build(const nlohmann::json& document);

    // The top-level objects made so far, also after a failed build.
    const std::vector<Object*>& roots() const { return m_roots; }

private:
    void buildObject(const nlohmann::json& description, const JsonPointer& at, Object* parent, int depth);
    void addComponent(Object& object, const nlohmann::json& description, const JsonPointer& at);

    Scene& m_scene;
    ReferenceResolver m_refs;
    std::vector<Object*> m_roots;
    std::size_t m_objects = 0;
    std::size_t m_components = 0;
};

}  // namespace engine
