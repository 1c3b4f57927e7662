// The shipped hall, entered with a cooked tea: the dish is served, the tray
// tapped, the customer eats, and the child wipes the table with the sponge,
// all through real touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "coins/ScoreHandling.h"
#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TouchTestKit.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

class HallServingPlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override { game::GameManager::Instance().ActiveChars = 1; }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    void stepUntil(double seconds) {
        while (eng.time().gameTime < seconds) eng.step(kFrame);
    }
    bool logged(const std::string& line) const {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }
    void slideFinger(engine::Vec2& at, engine::Vec2 to) {
        game::testing::slideFinger(eng, at, to, 6, [] {});
    }

    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{fs::path(TB_CONTENT_DIR) / "scenes"};
    engine::Engine eng;
};

TEST_F(HallServingPlayThroughTest, ServeEatAndWipeTheTableForTwentyCoins) {
    eng.setSceneSource(&scenes);
    eng.setBuildList(game::buildOrder());
    ASSERT_TRUE(eng.loadSceneNow("Selection"));
    stepUntil(5);
    game::LevelSelection& hall = *game::LevelSelection::instance;
    ASSERT_TRUE(game::ScoreHandling::instance);
    const int coinsBefore = game::ScoreHandling::instance->MainScore;

    const engine::Vec2 tray = game::testing::screenOf(eng, hall.Tray->position());
    eng.input().touchDown(0, tray);
    eng.step(kFrame);
    eng.input().touchUp(0, tray);
    eng.step(kFrame);
    stepUntil(eng.time().gameTime + 0.2);
    ASSERT_TRUE(logged("TrayClicked"));

    // The meal, then the dust fades in and the sponge is handed over.
    stepUntil(eng.time().gameTime + 8);
    engine::Object& dust = *hall.TableDust[1];
    engine::Object& sponge = *hall.DustCleaner;
    engine::Vec2 finger = game::testing::screenOf(eng, sponge.position());
    const engine::Vec2 onDust = game::testing::screenOf(eng, dust.position());
    const engine::Vec2 offDust = {onDust.x, onDust.y + 220};
    eng.input().touchDown(0, finger);
    eng.step(kFrame);
    slideFinger(finger, offDust);

    int rubs = 0;
    while (!logged("Next Char bubble Active") && rubs < 30) {
        slideFinger(finger, onDust);
        slideFinger(finger, offDust);
        ++rubs;
    }
    eng.input().touchUp(0, finger);
    eng.step(kFrame);

    EXPECT_EQ(rubs, 11) << "ten rubs wipe the dust away, the eleventh finishes the table";
    EXPECT_EQ(game::ScoreHandling::instance->MainScore, coinsBefore + 20);
    EXPECT_EQ(eng.prefs().getInt("TotalScore", 0), coinsBefore + 20);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
