// Every shipped scene can start a run (the window's --scene, screenshots,
// replays) and plays its first seconds without a content report or a
// failure in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/BuildOrder.h"
#include "support/GameBinary.h"
#include "support/ReplayLog.h"

namespace {

using namespace engine::testkit::replaylog;

TEST(ShippedScenesStartQuietlyTest, EverySceneStartsWithoutAComplaint) {
    for (const std::string& scene : game::buildOrder()) {
        SCOPED_TRACE(scene);
        const engine::testkit::BinaryOutcome run =
            engine::testkit::runGameBinary({"--headless", "--scene", scene, "--until", "3", "--log"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (const std::string& line : linesOf(run.out)) {
            for (const char* word : {"missing", "Missing", "couldn't", "can't", "Failed", "skipped", "no behaviour"})
                EXPECT_FALSE(contains(line, word)) << line;
        }
    }
}

}  // namespace
