/*
 * Checks the purse's total wherever it is kept: in MainScore, in the counter's text and in the
 * preference store. The tests cover reading the stored total at the start, saving on each payment,
 * carrying the total over a scene change and a restart, and stopping at the limits of int. A
 * stored value has to be set before startPurse, because the purse reads the store when it starts.
 * Payments are checked straight after the call, with no frame stepped between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "coins/PurseScene.h"
#include "frame/PrefKeys.h"
#include "platform/services/FilePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using coins_test::counterText;
using coins_test::PurseGame;
using coins_test::sceneObject;
using coins_test::startPurse;
using game::ScoreHandling;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Matches a whole line, not a part of one, so "MainScore::12" isn't found in "MainScore::125".
bool logged(const engine::testkit::LogCapture& log, const std::string& line) {
    return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
}

// The fallback of -1 is a total no test here expects, so a total that was never saved can't pass
// for a saved 0.
int storedTotal(engine::Engine& eng) { return eng.prefs().getInt(game::prefkeys::TotalScore, -1); }

TEST(ScoreHandlingTest, StartShowsAndLogsTheStoredTotal) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int expected;
    };
    const Case cases[] = {
        {"first run", std::nullopt, 0},
        {"coins from an earlier run", 125, 125},
        {"the largest total", kMax, kMax},
        {"a debt written by hand shows as none", -500, 0},
        {"the smallest int", kMin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurseGame game;
        // The first-run case leaves the key unset instead of storing 0, which exercises the
        // purse's own default.
        if (c.stored) game.eng.prefs().setInt(game::prefkeys::TotalScore, *c.stored);
        // Capturing begins before the purse starts, since the lines checked below are logged
        // during the start.
        engine::testkit::LogCapture log;

        ScoreHandling& purse = startPurse(game.eng);

        EXPECT_EQ(sceneObject(game.eng, "Counter").findComponent<ScoreHandling>(), &purse);
        EXPECT_EQ(purse.MainScore, c.expected);
        EXPECT_EQ(counterText(game.eng), std::to_string(c.expected));
        EXPECT_TRUE(logged(log, "MainScore::" + std::to_string(c.expected)));
        // A negative stored total is shown as 0 and also has to leave a line naming the rejected
        // value; the other cases have no such line to check.
        if (c.stored && *c.stored < 0) {
            EXPECT_TRUE(logged(log, "prefs: TotalScore=" + std::to_string(*c.stored) +
                                        " is not one of 0 to 2147483647; using 0"));
        }
    }
}

TEST(ScoreHandlingTest, EveryChangeIsShownAndSavedBeforeTheNextFrame) {
    PurseGame game;
    ScoreHandling& purse = startPurse(game.eng);
    engine::Object& table = sceneObject(game.eng, "Table");
    engine::Object& dust = sceneObject(game.eng, "dustpar");

    struct Step {
        const char* name;
        // Each way of paying gets both places, used or not, so that plain lambdas of one signature
        // fit the table.
        void (*pay)(ScoreHandling&, engine::Object&, engine::Object&);
        int total;
    };
    const Step steps[] = {
        {"a finished dish", [](ScoreHandling& p, engine::Object& t, engine::Object&) { p.AddScore(10, &t); }, 10},
        {"a cleaned table", [](ScoreHandling& p, engine::Object&, engine::Object& d) { p.AddScore(20, &d); }, 30},
        {"a watched video", [](ScoreHandling& p, engine::Object&, engine::Object&) { p.AddScoreForWatchVedio(200); },
         230},
    };
    // The steps share one purse, so the totals accumulate: 10, then 10 + 20 = 30, then 30 + 200 =
    // 230. Their order matters.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.pay(purse, table, dust);
        EXPECT_EQ(purse.MainScore, step.total);
        EXPECT_EQ(counterText(game.eng), std::to_string(step.total));
        EXPECT_EQ(storedTotal(game.eng), step.total);
    }
}

TEST(ScoreHandlingTest, TheTotalOutlivesItsSceneAndTheGameEvenWhenCoinsAreStillFlying) {
    engine::testkit::TempDir dir;
    const auto prefsFile = dir / "prefs.txt";
    {
        // The braces end the first game before the second opens the same file, so the total found
        // later can only have come through that file.
        PurseGame first(std::make_unique<engine::FilePrefStore>(prefsFile));
        startPurse(first.eng).AddScore(10, engine::ObjectRef(&sceneObject(first.eng, "Table")));
        coins_test::CoinWatch oldStream(first.eng, sceneObject(first.eng, "CoinLayer"));
        // After 0.25 seconds the coins of 0.1 and 0.2 are flying and three have yet to leave, so
        // the load interrupts both kinds.
        oldStream.stepSeconds(0.25);

        // A level loaded mid-stream: its own purse reads the saved total, the
        // old stream ends with the old scene.
        ScoreHandling& levelPurse = startPurse(first.eng, "Food1");
        EXPECT_EQ(counterText(first.eng), "10");
        // The new scene has its own CoinLayer, so it needs a watch of its own. The second stepped
        // below is long enough for the three outstanding coins to show up if the old stream had
        // survived.
        coins_test::CoinWatch newScene(first.eng, sceneObject(first.eng, "CoinLayer"));
        newScene.stepSeconds(1);
        EXPECT_TRUE(newScene.coins().empty());

        // The game is quit while the second reward's coins fly.
        levelPurse.AddScore(20, engine::ObjectRef(&sceneObject(first.eng, "dustpar")));
        newScene.stepSeconds(0.25);
        EXPECT_EQ(newScene.flyingNow(), 2);
    }
    engine::testkit::LogCapture log;
    PurseGame second(std::make_unique<engine::FilePrefStore>(prefsFile));
    // Both rewards count in full, 10 + 20, although neither stream had finished: the total is
    // saved on payment, not on landing.
    EXPECT_EQ(startPurse(second.eng).MainScore, 30);
    EXPECT_EQ(counterText(second.eng), "30");
    EXPECT_TRUE(logged(log, "MainScore::30"));
}

TEST(ScoreHandlingTest, ATotalAtTheEndOfItsRangeStopsThereInsteadOfWrappingRound) {
    struct Case {
        const char* name;
        int stored;
        bool video;
        int amount;
        int expected;
    };
    // The first sum would pass the top by 5 and the last would fall 9 below the bottom. The video
    // case shows that the other way of paying stops at the limit too.
    const Case cases[] = {
        {"a dish that passes the top", kMax - 5, false, 10, kMax},
        {"a video on the largest total", kMax, true, 200, kMax},
        {"a negative amount past the bottom", kMin + 1, false, -10, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurseGame game;
        ScoreHandling& purse = startPurse(game.eng);
        // Set in the purse, not the store: a stored total below 0 is read as 0.
        purse.MainScore = c.stored;

        if (c.video) {
            purse.AddScoreForWatchVedio(c.amount);
        } else {
            purse.AddScore(c.amount, engine::ObjectRef(&sceneObject(game.eng, "Table")));
        }

        EXPECT_EQ(purse.MainScore, c.expected);
        EXPECT_EQ(counterText(game.eng), std::to_string(c.expected));
        // The store holds the negative total as it is; only the purse's reading at the start turns
        // it into 0.
        EXPECT_EQ(storedTotal(game.eng), c.expected);
    }
}

}  // namespace
