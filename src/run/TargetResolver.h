#pragma once

#include <optional>
#include <span>
#include <string>

#include "run/ReplayTarget.h"
#include "platform/core/Math.h"

namespace engine {
class Engine;
class Object;
class Scene;
}  // namespace engine

namespace headless {

// Finds replay targets in the running scene, at the moment they are needed:
// objects appear, vanish and move while a replay runs.
class TargetResolver {
public:
    explicit TargetResolver(engine::Engine& engine) : m_engine(engine) {}

    // Null for point targets and for targets not in the scene.
    engine::Object* findObject(const ReplayTarget& target) const;
    // The centre of the object's box collider, else its position.
    std::optional<engine::Vec3> worldPoint(const ReplayTarget& target) const;
    // Where a finger touches the screen to reach world, through the main
    // camera; nothing without one.
    std::optional<engine::Vec2> screenPointOf(engine::Vec3 world) const;

private:
    engine::Object* findByField(const ReplayTarget& target) const;
    // The object named first (anywhere in the scene), then down rest.
    engine::Object* findFromNamed(const std::string& first, std::span<const std::string> rest) const;
    engine::Engine& m_engine;
};

}  // namespace headless
