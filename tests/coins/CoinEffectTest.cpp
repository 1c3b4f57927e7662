/*
 * Pays rewards into a started purse scene and checks the coin copies that fly from the paying
 * object to the counter: how many there are, when they leave and land, and which sounds go with
 * them. Each test builds its own game, sets a CoinWatch on CoinLayer before paying and then
 * advances time only through that watch, since a frame stepped any other way would go unrecorded.
 * Counter text, saved total and played sounds are read from the engine, independently of the
 * watch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coins/PurseScene.h"
#include "frame/PrefKeys.h"

namespace {

using coins_test::CoinWatch;
using coins_test::counterText;
using coins_test::PurseGame;
using coins_test::sceneObject;
using coins_test::soundsPlayed;
using coins_test::startPurse;
using game::ScoreHandling;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTimeSlack = 1e-6;

void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CoinEffectTest, EveryRewardFliesFiveCoinsFromWhereItWasEarnedIntoTheCounter) {
    struct Case {
        const char* name;
        int amount;
        const char* earnedAt;
        engine::Vec3 from;
    };
    const Case cases[] = {
        {"a finished dish", 10, "Table", coins_test::kTableAt},
        {"a cleaned table", 20, "dustpar", coins_test::kDustAt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurseGame game;
        ScoreHandling& purse = startPurse(game.eng);
        CoinWatch watch(game.eng, sceneObject(game.eng, "CoinLayer"));
        // startPurse has already run one frame, so coin times are measured from this moment and
        // not from zero.
        const double paidAt = game.eng.time().gameTime;

        purse.AddScore(c.amount, &sceneObject(game.eng, c.earnedAt));
        // Checked before any frame is stepped: the sound belongs to the AddScore call itself, not
        // to the first coin's departure.
        EXPECT_EQ(soundsPlayed(game.eng), std::vector<std::string>{"coins"});
        // Two seconds outlast the whole stream, whose last coin lands 1.5 seconds after the
        // payment.
        watch.stepSeconds(2);

        const auto coins = watch.coins();
        ASSERT_EQ(coins.size(), 5u);
        for (std::size_t i = 0; i < coins.size(); ++i) {
            SCOPED_TRACE("coin " + std::to_string(i + 1));
            EXPECT_EQ(coins[i].name, "Coin");
            expectNear(coins[i].scale, {0.5f, 0.5f, 1}, 1e-6f);
            // Leaves every 0.1 seconds from 0.1 on, from exactly where the reward was earned.
            EXPECT_NEAR(coins[i].appearedAt - paidAt, 0.1 * static_cast<double>(i + 1), kTimeSlack);
            expectNear(coins[i].appearedAtPosition, c.from, 1e-5f);
            // Lands in the counter after its 1-second jump and goes in that frame.
            EXPECT_NEAR(coins[i].lastSeenAt - coins[i].appearedAt, 1.0 - kFrame, kTimeSlack);
            // The last sighting is one frame short of the landing, so the coin is only near the
            // counter and needs a far wider tolerance than its start.
            expectNear(coins[i].lastPosition, coins_test::kCounterAt, 0.1f);
        }
        // The fifth coin leaves at 5 * 0.1 = 0.5 seconds and flies for 1 second. One frame is
        // added because the watch last saw it in the frame before it went.
        EXPECT_NEAR(coins.back().lastSeenAt + kFrame - paidAt, 1.5, kTimeSlack);
        EXPECT_EQ(watch.flyingNow(), 0);
        EXPECT_EQ(soundsPlayed(game.eng), std::vector<std::string>{"coins"});
    }
}

TEST(CoinEffectTest, TwoQuickRewardsFlyTwoStreamsSideBySideAndTheCounterShowsTheSumAtOnce) {
    PurseGame game;
    ScoreHandling& purse = startPurse(game.eng);
    CoinWatch watch(game.eng, sceneObject(game.eng, "CoinLayer"));

    purse.AddScore(10, &sceneObject(game.eng, "Table"));
    // Twelve frames put the second stream's departures at 0.3 to 0.7 seconds, while the first
    // stream's run from 0.1 to 0.5.
    watch.stepSeconds(0.2);
    purse.AddScore(20, &sceneObject(game.eng, "dustpar"));
    EXPECT_EQ(counterText(game.eng), "30");
    EXPECT_EQ(game.eng.prefs().getInt(game::prefkeys::TotalScore, 0), 30);
    watch.stepSeconds(2);

    int fromTable = 0;
    int fromDust = 0;
    // Positions are compared exactly, so a coin that started anywhere else would count for neither
    // place and leave a sum short of five.
    for (const auto& coin : watch.coins()) {
        if (coin.appearedAtPosition == coins_test::kTableAt) ++fromTable;
        if (coin.appearedAtPosition == coins_test::kDustAt) ++fromDust;
    }
    EXPECT_EQ(fromTable, 5);
    EXPECT_EQ(fromDust, 5);
    // From 0.7 to 1.1 seconds both streams' five coins are all in the air.
    EXPECT_EQ(watch.mostFlyingAtOnce(), 10);
    EXPECT_EQ(watch.flyingNow(), 0);
    EXPECT_EQ(soundsPlayed(game.eng), (std::vector<std::string>{"coins", "coins"}));
}

TEST(CoinEffectTest, AWatchedVideoPaysWithoutCoinsOrSound) {
    PurseGame game;
    ScoreHandling& purse = startPurse(game.eng);
    CoinWatch watch(game.eng, sceneObject(game.eng, "CoinLayer"));

    purse.AddScoreForWatchVedio(200);
    watch.stepSeconds(2);

    EXPECT_EQ(counterText(game.eng), "200");
    // The watch keeps coins that have already gone, so an empty list means none appeared at any
    // frame of the two seconds.
    EXPECT_TRUE(watch.coins().empty());
    EXPECT_TRUE(soundsPlayed(game.eng).empty());
}

}  // namespace
