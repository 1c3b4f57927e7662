#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"

namespace engine::testkit {

// Scenes from scene-file text, so every field the tests use is proven settable from a file.
class TextScenes : public SceneSource {
public:
    void add(std::string name, std::string json) { m_texts[std::move(name)] = std::move(json); }
    bool contains(std::string_view name) const override { return m_texts.count(std::string(name)) > 0; }
    bool build(std::string_view name, Scene& scene, std::string& error) override {
        return JsonSceneSource::buildFromText(m_texts.at(std::string(name)), "scenes/" + std::string(name) + ".json",
                                              scene, error);
    }

private:
    std::map<std::string, std::string> m_texts;
};

}  // namespace engine::testkit
