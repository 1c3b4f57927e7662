// The back key (Escape, Android's back) does in every kitchen what its back
// button does: the order is given up and the hall comes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"

namespace {

TEST(LevelBackKeyTest, TheBackKeyGivesUpTheOrderInEveryKitchen) {
    engine::JsonSceneSource source{std::filesystem::path(TB_CONTENT_DIR) / "scenes"};
    for (const char* scene : {"Food1", "Food2", "Food3", "Food4", "Food5", "Food6"}) {
        SCOPED_TRACE(scene);
        engine::Engine eng;
        eng.setSceneSource(&source);
        eng.setBuildList(game::buildOrder());
        eng.setScreenSize({1280, 720});
        game::GameManager::Instance().ActiveChars = 5;
        ASSERT_TRUE(eng.loadSceneNow(scene));
        for (int frame = 0; frame < 30; ++frame) eng.step(1.0 / 60);
        eng.input().backKey();
        for (int frame = 0; frame < 30 && eng.sceneName() == scene; ++frame) eng.step(1.0 / 60);
        EXPECT_EQ(eng.sceneName(), "Selection");
        EXPECT_EQ(game::GameManager::Instance().ActiveChars, 0);
    }
    game::GameManager::Instance().ActiveChars = 0;
}

}  // namespace
