#pragma once

// A fixture that loads a shipped level scene from content/ and offers the
// checks every level's scene test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "platform/Engine.h"
#include "platform/audio/SoundClip.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Picture.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/SceneQueries.h"

namespace levels_test {

inline const std::filesystem::path kShippedContent = TB_CONTENT_DIR;

inline bool pictureExists(const engine::Picture& p) {
    return !p.empty() && std::filesystem::is_regular_file(kShippedContent / "art" / (p.name + ".svg"));
}
inline bool soundExists(const engine::SoundClip& clip) {
    return std::filesystem::is_regular_file(kShippedContent / "sounds" / (clip.name + ".json"));
}

template <class Level>
class ShippedLevelTest : public ::testing::Test {
protected:
    // Loads the scene and runs its first frame; level is its controller.
    void loadLevel(const char* scene) {
        game::GameManager::Instance().ActiveChars = 0;
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        ASSERT_TRUE(eng.loadSceneNow(scene)) << (log.lines().empty() ? "" : log.lines().back());
        eng.step(1.0 / 60);
        level = engine::testkit::firstComponentOf<Level>(eng.scene());
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    // Inactive objects too; a missing one fails the test.
    engine::Object& named(const char* name) {
        engine::ObjectRef o = eng.scene().findAny(name);
        EXPECT_TRUE(o) << name;
        return o ? *o : level->object();
    }
    int countNamed(const std::string& name) {
        int count = 0;
        eng.scene().forEachObject([&](engine::Object& o) { count += o.name() == name ? 1 : 0; });
        return count;
    }
    // A button that calls the level by name.
    void expectCallsLevel(engine::Object& o, const char* call) {
        SCOPED_TRACE(o.name());
        auto* button = o.findComponent<game::TapButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->targetObject.get(), &level->object());
        EXPECT_EQ(button->TouchUp, call);
        EXPECT_NE(o.findComponent<engine::BoxCollider>(), nullptr);
    }

    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kShippedContent / "scenes"};
    engine::Engine eng;
    Level* level = nullptr;
};

}  // namespace levels_test
