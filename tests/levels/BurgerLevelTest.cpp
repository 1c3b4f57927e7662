// The burger level step by step on a miniature kitchen, with real touches:
// the food buttons in their order, the layers landing, the top finishing
// the burger, the sauce bottle and the bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "coins/ScoreHandling.h"
#include "effects/loopJumping.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "levels/Food3.h"
#include "levels/KitchenGame.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/MemoryPrefStore.h"
#include "support/LogCapture.h"

namespace {

using game::Food3;
using levels_test::KitchenGame;

constexpr double kTolerance = 1.5 / 60.0;

// Food buttons 1.8 apart in a row low on the screen, each with its layer on
// it; the burger waits above the screen; seven bottle buttons on the grid.
std::string foodButtonsJson() {
    std::string buttons;
    for (int k = 1; k <= 6; ++k) {
        if (k > 1) buttons += ", ";
        const std::string n = std::to_string(k);
        buttons += R"({"name": "F)" + n + R"(", "position": [)" + std::to_string(-6.3 + 1.8 * (k - 1)) +
                   R"(, -3, 0], "scale": [0, 0, 1], "components": [
              {"type": "Sprite"}, {"type": "BoxCollider", "size": [1.6, 1.6, 0.2]},
              {"type": "TapButton", "enabled": false, "targetObject": "Food3", "TouchUp": "SelectedFood",
               "ObjectNumber": )" +
                   n + R"(}], "children": [
              {"name": "L)" +
                   n + R"(", "components": [{"type": "Sprite", "sortOrder": )" + std::to_string(10 + k) + "}]}]}";
    }
    return buttons;
}

std::string burgerKitchenJson() {
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food3", "components": [{"type": "Food3",
        "BurgrItem": [null, "Buttons/F1/L1", "Buttons/F2/L2", "Buttons/F3/L3", "Buttons/F4/L4", "Buttons/F5/L5",
                      "Buttons/F6/L6"],
        "Bottle": [null, "p1", "p2", "p3", "p4", "p5", "p6", "p7"],
        "_refBottle": "Bottle Spot/Bottle", "Grid": "Grid", "FoodBtnParent": "Buttons", "BurgrParent": "Burger",
        "TransparentLayer": "Layer"}]},
      {"name": "Burger", "position": [0, 7, 0]},
      {"name": "Buttons", "children": [)" +
           foodButtonsJson() + R"(]},
      {"name": "Bottle Spot", "position": [0, -2.44, 0], "children": [
        {"name": "Bottle", "components": [{"type": "Sprite", "picture": "p0", "enabled": false}]}]},
      {"name": "Grid", "position": [0, -12, 0], "children": [)" +
           levels_test::choiceButtonsJson(7, "Button", -7, "Food3", "SelectedBottle") + R"(]},
      {"name": "Layer", "active": false},
      {"name": "show", "components": [{"type": "SoundSource", "clip": "whoosh", "playOnAwake": false}]})" +
           levels_test::kitchenFrameJson("Food3", "[4, -3, 0]", "[0, 8, 0]") + "]}";
}

class BurgerLevelTest : public ::testing::Test {
protected:
    void SetUp() override { game::GameManager::Instance().ActiveChars = 3; }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    engine::Object& button(int k) { return *game().find("Buttons").child(k - 1); }
    engine::Object& layer(int k) { return game().find("L" + std::to_string(k)); }
    engine::Object& burger() { return game().find("Burger"); }
    bool tappable(int k) { return game::tapEnabled(button(k)); }
    bool hops(int k) { return button(k).findComponent<game::loopJumping>() != nullptr; }
    bool onBurger(int k) { return layer(k).parent().get() == &burger(); }
    void tapFood(int k) { game().tapAt(button(k).position()); }
    int played(const std::string& clip) {
        const auto clips = game::testing::playedClips(game().eng);
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
    }
    // The five lower layers, one a second once the buttons are up.
    void firstFiveLayers() {
        game().open();
        game().stepSeconds(2.5);
        for (int k = 1; k <= 5; ++k) {
            tapFood(k);
            game().stepSeconds(0.55);
        }
    }
    // The burger stands aside and the bottle grid is up.
    void burgerDone() {
        firstFiveLayers();
        tapFood(6);
        game().stepSeconds(8);
    }
    engine::Vec3 gridButtonUp(int k) { return {static_cast<float>(2 * k - 7), -2.44f, 0}; }

    KitchenGame& game() { return *m_game; }
    // A new game, as if the child had come back from the hall. Engines end
    // in the reverse order of their start, so the old one goes first.
    void restart() {
        m_game.reset();
        m_game = std::make_unique<KitchenGame>("Food3", burgerKitchenJson());
    }

    engine::testkit::LogCapture log;

private:
    std::unique_ptr<KitchenGame> m_game = std::make_unique<KitchenGame>("Food3", burgerKitchenJson());
};

// Only the hopping button counts; each works once, and a tap elsewhere, a
// second tap or a late message from a tap already under way changes nothing.
TEST_F(BurgerLevelTest, TheFoodButtonsWorkStrictlyInOrderAndEachOnce) {
    game().open();
    EXPECT_TRUE(tappable(1)) << "the first is tappable at once";
    EXPECT_TRUE(hops(1));
    for (int k = 2; k <= 6; ++k) EXPECT_FALSE(tappable(k) || hops(k)) << k;
    game().stepSeconds(2.5);

    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("layer " + std::to_string(k));
        // Out of turn: a touch on a later button, and the message itself.
        if (k < 6) {
            tapFood(6);
            game().find("Food3").sendMessage("SelectedFood", 6);
            game().eng.step(levels_test::kFrame);
            EXPECT_FALSE(onBurger(6));
        }
        const int shows = played("whoosh");
        tapFood(k);
        EXPECT_TRUE(onBurger(k));
        EXPECT_EQ(played("whoosh"), shows + 1) << "\"show\" on the tap";
        EXPECT_FALSE(tappable(k));
        EXPECT_FALSE(hops(k));
        if (k < 6) {
            EXPECT_TRUE(tappable(k + 1));
            EXPECT_EQ(button(k + 1).findComponents<game::loopJumping>().size(), 1u);
        }
        for (int later = k + 2; later <= 6; ++later) EXPECT_FALSE(tappable(later)) << later;

        // Again: the button is off, and a tap that was under way is ignored.
        tapFood(k);
        game().find("Food3").sendMessage("SelectedFood", k);
        game().stepSeconds(0.3);
        EXPECT_EQ(played("whoosh"), shows + 1);
        if (k < 6) {
            EXPECT_EQ(button(k + 1).findComponents<game::loopJumping>().size(), 1u);
        }
    }
    game().stepSeconds(1);
    EXPECT_EQ(played("yay"), 6) << "one cheer per layer";
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(tappable(k));
}

// A quick child taps the bun while the burger is still dropping in and its
// button still grows: every layer still ends where it belongs on the burger,
// at its own size.
TEST_F(BurgerLevelTest, EachLayerLandsOnItsPlaceEvenWhileTheBurgerDropsIn) {
    game().open();
    game().stepSeconds(0.5);
    tapFood(1);
    ASSERT_TRUE(onBurger(1));
    ASSERT_GT(burger().position().y, 1) << "tapped before the burger is down";
    game().stepSeconds(1.5);
    for (int k = 2; k <= 5; ++k) {
        tapFood(k);
        game().stepSeconds(0.3);
    }
    tapFood(6);
    // Where they stand in the last frame before the burger steps aside.
    std::array<engine::Vec3, 7> landed{};
    game().timeWhen(2, [&] {
        if (burger().position().x > 0) return true;
        for (int k = 1; k <= 6; ++k) landed[static_cast<std::size_t>(k)] = layer(k).position();
        return false;
    });
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("layer " + std::to_string(k));
        const engine::Vec3 place = Food3::kLayerPlace[static_cast<std::size_t>(k)];
        EXPECT_NEAR(layer(k).localPosition().x, place.x, 1e-4);
        EXPECT_NEAR(layer(k).localPosition().y, place.y, 1e-4);
        EXPECT_NEAR(landed[static_cast<std::size_t>(k)].x, place.x, 1e-4) << "the burger stood at the origin";
        EXPECT_NEAR(landed[static_cast<std::size_t>(k)].y, place.y, 1e-4);
        EXPECT_EQ(layer(k).lossyScale(), engine::Vec3::one()) << "its own size, though its button was still growing";
    }
}

// A layer lies small on its card (the card is narrower than the burger): it
// grows on its way to the burger, not in one jump at the tap, and lands at
// its own size.
TEST_F(BurgerLevelTest, ALayerSmallOnItsCardGrowsToItsOwnSizeOnTheWay) {
    game().open();
    game().stepSeconds(2.5);
    for (const int k : {1, 6}) {
        SCOPED_TRACE("layer " + std::to_string(k));
        if (k == 6)
            for (int before = 2; before <= 5; ++before) {
                tapFood(before);
                game().stepSeconds(0.55);
            }
        layer(k).setLocalScale({0.7f, 0.7f, 1});
        tapFood(k);
        ASSERT_TRUE(game().timeWhen(1, [&] { return onBurger(k); }) > 0);
        const float atTap = layer(k).lossyScale().x;
        EXPECT_LT(atTap, 0.85f) << "no jump in size at the tap";
        game().stepSeconds(0.5);
        const float halfway = layer(k).lossyScale().x;
        EXPECT_GT(halfway, atTap);
        EXPECT_LT(halfway, 0.99f) << "still growing";
        game().stepSeconds(0.6);
        EXPECT_EQ(layer(k).lossyScale(), engine::Vec3::one());
    }
}

// The top does not jump: it drops in with a bounce, and its landing (not the
// tap) sends the burger aside, then brings up the bottles.
TEST_F(BurgerLevelTest, TheTopDropsWithABounceAndItsLandingFinishesTheBurger) {
    firstFiveLayers();
    game().stepSeconds(1);
    const engine::Vec2 at = game::testing::screenOf(game().eng, button(6).position());
    game().eng.input().touchDown(0, at);
    engine::testkit::stepFrames(game().eng, 3);
    game().eng.input().touchUp(0, at);
    const double tapped = game().timeWhen(1, [&] { return onBurger(6); });
    ASSERT_GT(tapped, 0);

    float highest = -100;
    engine::Vec3 landed;
    double burst = -1;
    const double aside = game().timeWhen(2, [&] {
        if (burger().position().x > 0) return true;
        landed = layer(6).position();
        highest = std::max(highest, landed.y);
        if (burst < 0 && game().find("taskcomplt").getComponent<engine::ParticleEmitter>()->isPlaying())
            burst = game().now();
        return false;
    });
    EXPECT_LE(highest, 0.46f + 1e-4f) << "no jump over its place";
    EXPECT_NEAR(landed.x, -0.17, 1e-4);
    EXPECT_NEAR(landed.y, 0.46, 1e-4);
    EXPECT_NEAR(aside - tapped, 1.0, kTolerance) << "the burger moves when the top lands";
    EXPECT_NEAR(burst - tapped, 0.8, kTolerance);

    const double gridUp = game().timeWhen(2, [&] { return game().find("Grid").position().y > -11.99f; });
    EXPECT_NEAR(gridUp - aside, 1.2, kTolerance) << "the grid comes when the burger has settled";
    const engine::Vec3 standing = burger().position();
    EXPECT_NEAR(standing.x, 4.71, 1e-3);
    EXPECT_NEAR(standing.y, 0, 1e-3);
}

// Bottle k shows picture k of the list (its element 0 is never shown) at the
// place of its button, jumps beside the burger, and the bell comes 2 s after
// the grid has gone; nothing is kept of the choice, nothing is paid twice.
TEST_F(BurgerLevelTest, TheChosenBottleShowsItsOwnPictureAtItsButtonAndNothingIsKept) {
    for (const int no : {1, 4, 7}) {
        SCOPED_TRACE("bottle " + std::to_string(no));
        log.clear();
        restart();
        burgerDone();
        const int coins = game::ScoreHandling::instance->MainScore;
        engine::Object& bottle = game().find("Bottle Spot/Bottle");
        auto* picture = bottle.getComponent<engine::Sprite>().get();

        game().tapAt(gridButtonUp(no));
        EXPECT_EQ(picture->picture.name, "p" + std::to_string(no));
        game().tapAt(gridButtonUp(no == 1 ? 2 : 1));
        EXPECT_EQ(picture->picture.name, "p" + std::to_string(no)) << "a second bottle changes nothing";
        game().stepSeconds(8);

        EXPECT_TRUE(picture->visible());
        EXPECT_NEAR(bottle.position().x, 5.44, 1e-3);
        EXPECT_NEAR(bottle.position().y, -0.27, 1e-3);
        EXPECT_EQ(logged("SceneComplete"), 1);
        EXPECT_EQ(game::ScoreHandling::instance->MainScore, coins + 10);
        EXPECT_NEAR(game().find("BellParent").localPosition().y, 0, 1e-4);
        const auto& kept = dynamic_cast<engine::MemoryPrefStore&>(game().eng.prefs()).values();
        for (const auto& [key, value] : kept) EXPECT_EQ(key, "TotalScore") << "no choice key";
    }
}

TEST_F(BurgerLevelTest, TheBottleAppearsWhereItsButtonStandsAfterAFifthOfASecond) {
    burgerDone();
    engine::Object& bottle = game().find("Bottle Spot/Bottle");
    const engine::Vec2 at = game::testing::screenOf(game().eng, gridButtonUp(5));
    game().eng.input().touchDown(0, at);
    engine::testkit::stepFrames(game().eng, 3);
    game().eng.input().touchUp(0, at);
    const double placed =
        game().timeWhen(1, [&] { return bottle.getComponent<engine::Sprite>()->picture.name == "p5"; });
    ASSERT_GT(placed, 0);
    EXPECT_EQ(bottle.localPosition(), game().find("Grid/Button5").localPosition());
    EXPECT_FALSE(bottle.getComponent<engine::Sprite>()->visible());
    const double shown = game().timeWhen(1, [&] { return bottle.getComponent<engine::Sprite>()->visible(); });
    EXPECT_NEAR(shown - placed, 0.2, kTolerance);
    EXPECT_NEAR(bottle.position().y, -2.44, 0.05) << "the jump has only begun";

    const double bell = game().timeWhen(7, [&] { return logged("SceneComplete") == 1; });
    // 0.2 + 0.5 before the hiding, seven buttons 0.3 s apart, 0.5 s, then 2 s.
    EXPECT_NEAR(bell - placed, 0.2 + 0.5 + 7 * 0.3 + 0.5 + 2.0, kTolerance);
}

}  // namespace
