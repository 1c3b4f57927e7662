/*
 * Checks the timing of the loading dots on a small scene built from JSON text. The engine is
 * stepped in frames of a sixtieth of a second, and the active dots are read back as a string such
 * as "110". Times count from the game clock after the first step, and samples are taken away from
 * the moments of change, so one frame more or less does not matter.
 */
#include "menus/LoadingEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuScenes.h"
#include "support/LogCapture.h"

namespace {

using menus_test::stepUntil;

std::string shown(engine::Engine& eng) {
    std::string out;
    for (const char* name : {"Dots/a", "Dots/b", "Dots/c"})
        out += menus_test::objectAt(eng, name).activeSelf() ? '1' : '0';
    return out;
}

std::string dotsText(bool startActive) {
    const std::string active = startActive ? "true" : "false";
    return std::string(R"({"objects": [
        {"name": "Dots", "components": [{"type": "LoadingEffect", "Obj": ["Dots/a", "Dots/b", "Dots/c"]}],
         "children": [{"name": "a", "active": )") +
           active + R"(}, {"name": "b", "active": )" + active + R"(}, {"name": "c", "active": )" + active + "}]}]}";
}

TEST(LoadingEffectTest, EachCycleShowsTheDotsInTurnAndTheFirstNeverBlinks) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    std::string error;
    ASSERT_TRUE(engine::JsonSceneSource::buildFromText(dotsText(false), "scenes/Fixture.json", eng.scene(), error))
        << error;
    eng.step(menus_test::kFrame);
    const double t0 = eng.time().gameTime;

    struct Sample {
        double at;
        const char* dots;
    };
    // One cycle lasts 1.2 s. In pass 2 the sample at 0.7 is taken at t0 + 2.4 + 0.7, that is t0 +
    // 3.1.
    const Sample cycle[] = {{0.1, "100"}, {0.3, "110"}, {0.7, "111"}, {1.1, "111"}};
    for (int pass = 0; pass < 3; ++pass) {
        for (const Sample& s : cycle) {
            const double at = t0 + pass * 1.2 + s.at;
            SCOPED_TRACE("pass " + std::to_string(pass) + " at " + std::to_string(s.at));
            bool firstStayed = true;
            while (eng.time().gameTime < at) {
                eng.step(menus_test::kFrame);
                // Looked at on every frame, since a blink at the reset between 1.1 and 1.3 would
                // slip past the samples.
                firstStayed = firstStayed && menus_test::objectAt(eng, "Dots/a").activeSelf();
            }
            EXPECT_TRUE(firstStayed);
            EXPECT_EQ(shown(eng), s.dots);
        }
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST(LoadingEffectTest, DotsThatStartShownStayUntilTheFirstReset) {
    engine::Engine eng;
    std::string error;
    ASSERT_TRUE(engine::JsonSceneSource::buildFromText(dotsText(true), "scenes/Fixture.json", eng.scene(), error))
        << error;
    eng.step(menus_test::kFrame);
    const double t0 = eng.time().gameTime;
    // The two times stand on either side of the reset at 1.2 s.
    stepUntil(eng, t0 + 1.15);
    EXPECT_EQ(shown(eng), "111");
    stepUntil(eng, t0 + 1.25);
    EXPECT_EQ(shown(eng), "100");
}

}  // namespace
