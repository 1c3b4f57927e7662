/*
 * Sends the purse object the messages "endscene" and "OnClickNext" by name and checks what the
 * banner does with the object "next". The first message plays two sounds and, one second later,
 * has "next" in place with a rightarrow on it. The second only logs a failed load, so the scene
 * and its purse stay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coins/PurseScene.h"
#include "effects/rightarrow.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using coins_test::PurseGame;
using coins_test::sceneObject;
using coins_test::soundsPlayed;
using coins_test::startPurse;

// The purse carries the plain banner, reached by name as the scene wires it.
TEST(PurseBannerTest, ThePlainBannerSwaysOnArrivalAndItsTapKeepsTheScene) {
    PurseGame game;
    startPurse(game.eng);
    engine::Object& purseObject = sceneObject(game.eng, "Counter");
    engine::Object& next = sceneObject(game.eng, "next");

    purseObject.sendMessage("endscene");
    EXPECT_EQ(soundsPlayed(game.eng), (std::vector<std::string>{"task5", "task4"}));
    // Frame 59 must still lack the component and frame 60 must have it, which pins the arrival to
    // exactly one second at 60 frames a second.
    engine::testkit::stepFrames(game.eng, 59);
    EXPECT_EQ(next.findComponent<game::rightarrow>(), nullptr);
    engine::testkit::stepFrames(game.eng, 1);
    EXPECT_NEAR(next.position().x, 8.91f, 1e-4f);
    EXPECT_NEAR(next.position().y, -1.14f, 1e-4f);
    EXPECT_NE(next.findComponent<game::rightarrow>(), nullptr);

    engine::testkit::LogCapture log;
    purseObject.sendMessage("OnClickNext");
    engine::testkit::stepFrames(game.eng, 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Scene \"\" couldn't be loaded: it is not in the build list"});
    EXPECT_EQ(game.eng.sceneName(), "Selection");
    EXPECT_EQ(game::ScoreHandling::instance.get(), purseObject.findComponent<game::ScoreHandling>());
}

}  // namespace
