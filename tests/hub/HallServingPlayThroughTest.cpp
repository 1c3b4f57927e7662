// The shipped hall, entered with a cooked tea: the dish is served, the tray
// tapped, the customer eats, and the child wipes the table with the sponge,
// all through real touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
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

    // The tea is served and drunk; the sponge lies on the dusty table of slot 1.
    void serveTheTea() {
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        ASSERT_TRUE(eng.loadSceneNow("Selection"));
        stepUntil(5);
        game::LevelSelection& hall = *game::LevelSelection::instance;
        ASSERT_TRUE(game::ScoreHandling::instance);
        coinsBefore = game::ScoreHandling::instance->MainScore;

        // Tapped twice, as children do: the second tap changes nothing.
        const engine::Vec2 tray = game::testing::screenOf(eng, hall.Tray->position());
        for (int tap = 0; tap < 2; ++tap) {
            eng.input().touchDown(0, tray);
            eng.step(kFrame);
            eng.input().touchUp(0, tray);
            stepUntil(eng.time().gameTime + 0.4);
        }
        ASSERT_EQ(log.count("TrayClicked"), 1);
        // The meal, then the dust fades in and the sponge is handed over.
        stepUntil(eng.time().gameTime + 8);
    }

    // One touch on the sponge that goes to one side of the dust and then back
    // and forth between the two sides until the table is clean; the strokes it took.
    int wipe(engine::Vec2 oneSide, engine::Vec2 otherSide) {
        game::LevelSelection& hall = *game::LevelSelection::instance;
        const engine::Vec2 onDust = game::testing::screenOf(eng, hall.TableDust[1]->position());
        engine::Vec2 finger = game::testing::screenOf(eng, hall.DustCleaner->position());
        eng.input().touchDown(0, finger);
        eng.step(kFrame);
        slideFinger(finger, {onDust.x + oneSide.x, onDust.y + oneSide.y});
        int strokes = 0;
        for (bool there = false; !logged("Next Char bubble Active") && strokes < 30; there = !there) {
            const engine::Vec2 side = there ? oneSide : otherSide;
            slideFinger(finger, {onDust.x + side.x, onDust.y + side.y});
            ++strokes;
        }
        eng.input().touchUp(0, finger);
        eng.step(kFrame);
        return strokes;
    }

    void expectPaidForTheTable() {
        EXPECT_EQ(game::ScoreHandling::instance->MainScore, coinsBefore + 20);
        EXPECT_EQ(eng.prefs().getInt("TotalScore", 0), coinsBefore + 20);
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }

    int coinsBefore = 0;
    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{fs::path(TB_CONTENT_DIR) / "scenes"};
    engine::Engine eng;
};

TEST_F(HallServingPlayThroughTest, ServeEatAndWipeTheTableForTwentyCoins) {
    serveTheTea();
    // Strokes from the dust to far above it and back: each return is a rub.
    const int strokes = wipe({0, 220}, {0, 0});
    EXPECT_EQ((strokes + 1) / 2, 11) << "ten rubs wipe the dust away, the eleventh finishes the table";
    expectPaidForTheTable();
}

TEST_F(HallServingPlayThroughTest, ScrubbingBackAndForthOnTheTableCleansItInElevenStrokes) {
    serveTheTea();
    // A child's scrub: about a finger's width to each side of the table's middle, never leaving the table.
    const int strokes = wipe({-72, 10}, {72, -10});
    EXPECT_EQ(strokes, 11) << "every stroke across the table is a rub";
    expectPaidForTheTable();
}

TEST_F(HallServingPlayThroughTest, TheTrayStopsUnderTheTableServedEvenAtTheEndsOfTheHall) {
    eng.setSceneSource(&scenes);
    eng.setBuildList(game::buildOrder());
    for (const int slot : {1, 2, 3, 6, 7, 8}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        game::GameManager::Instance().ActiveChars = slot;
        ASSERT_TRUE(eng.loadSceneNow("Selection"));
        stepUntil(eng.time().gameTime + 4.2);
        game::LevelSelection& hall = *game::LevelSelection::instance;
        const float table = hall.FoodDeliveryPos[slot]->position().x;
        EXPECT_NEAR(hall.Tray->position().x, table, 0.05f);
        EXPECT_NEAR(hall.FoodPlate->position().x, table, 0.05f);
        // And the table is on the screen, the tray under it.
        EXPECT_LT(std::abs(table), 8.0f);
        // Clear of the bottom 5 % of the screen, where a resting hand touches: the tray's touch area and the
        // sponge on its dish.
        const auto bottomPixels = [&](engine::Vec3 worldLow) {
            return eng.mainCamera()->worldToScreenPoint(worldLow).y;
        };
        EXPECT_GE(bottomPixels(hall.Tray->getComponent<engine::BoxCollider>()->worldBounds().min), 36);
        const engine::Sprite& sponge = *hall.DustCleaner->getComponent<engine::Sprite>();
        const float spongeLow = hall.DustCleaner->position().y - sponge.size.y * hall.DustCleaner->lossyScale().y / 2;
        EXPECT_GE(bottomPixels({0, spongeLow, 0}), 36);
    }
}

}  // namespace
