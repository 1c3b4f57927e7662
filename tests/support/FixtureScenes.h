#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace engine::testkit {

// Scenes built by code, for tests that need scene loads without files.
class FixtureScenes : public SceneSource {
public:
    using Builder = std::function<void(Scene&)>;

    void add(std::string name, Builder builder) { m_builders[std::move(name)] = std::move(builder); }

    bool contains(std::string_view name) const override { return m_builders.count(std::string(name)) > 0; }
    bool build(std::string_view name, Scene& scene, std::string&) override {
        m_builders.at(std::string(name))(scene);
        return true;
    }

private:
    std::map<std::string, Builder> m_builders;
};

// Steps the engine at 60 frames a second.
inline void stepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
}

inline void stepSeconds(Engine& engine, double seconds) { stepFrames(engine, static_cast<int>(seconds * 60.0 + 0.5)); }

}  // namespace engine::testkit
