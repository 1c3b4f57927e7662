/*
 * Checks the one GameManager state a process shares: its starting values, and that an engine with
 * its scenes can come and go without touching it. Since any test in the binary may have changed
 * that state, the starting values are read in a separate process, while the sharing test sets
 * ActiveChars itself and puts it back to 0.
 */
#include "frame/GameManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"

namespace {

using game::GameManager;

// Keeps a gtest flag for one test only.
class DeathTestStyle {
public:
    explicit DeathTestStyle(const char* style) : m_saved(GTEST_FLAG_GET(death_test_style)) {
        GTEST_FLAG_SET(death_test_style, style);
    }
    ~DeathTestStyle() { GTEST_FLAG_SET(death_test_style, m_saved); }

private:
    std::string m_saved;
};

TEST(GameManagerTest, ANewProcessStartsWithNoOrderAndDefaultSettings) {
    // Other tests of this binary change the state; a process of its own
    // (re-run from the start, not forked) sees it as a new game would.
    const DeathTestStyle freshProcess("threadsafe");
    // The block runs in the child process. It reports on stderr because that is the stream
    // EXPECT_EXIT matches, and must end in exit(0) to meet ExitedWithCode(0).
    EXPECT_EXIT(
        {
            const GameManager& state = GameManager::Instance();
            std::fprintf(stderr, "ActiveChars=%d lightspeedcount=%g itemselect=%d\n", state.ActiveChars,
                         static_cast<double>(state.lightspeedcount), state.itemselect ? 1 : 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^ActiveChars=0 lightspeedcount=0 itemselect=0\n$");
}

TEST(GameManagerTest, EveryCallerSharesOneStateThatOutlivesScenesAndGames) {
    GameManager& first = GameManager::Instance();
    first.ActiveChars = 4;
    {
        // The engine lives in this inner block, so it is destroyed before the checks that follow.
        engine::Engine eng;
        engine::testkit::FixtureScenes scenes;
        scenes.add("Selection", [](engine::Scene& scene) { scene.createObject("Hall"); });
        scenes.add("Food4", [](engine::Scene& scene) { scene.createObject("Stove"); });
        eng.setSceneSource(&scenes);
        ASSERT_TRUE(eng.loadSceneNow("Selection"));
        ASSERT_TRUE(eng.loadSceneNow("Food4"));
        EXPECT_EQ(GameManager::Instance().ActiveChars, 4);
    }
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_EQ(GameManager::Instance().ActiveChars, 4) << "nothing of it belongs to a scene or a game";
    first.ActiveChars = 0;
}

}  // namespace
