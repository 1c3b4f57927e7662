/*
 * Runs the s1 component in small scenes written as text, and checks what it does to the music, the
 * screen settings and three objects that it slides into place. Each test gives its text to a
 * TextScenes source, loads it under the name Title and then steps the engine itself, so the times
 * compared are game time and not wall time. The scene source has to be set before the load that
 * looks the name up in it.
 */
#include "menus/s1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/LeftArrowEffect.h"
#include "effects/niddle.h"
#include "frame/TouchTestKit.h"
#include "menus/MenuScenes.h"
#include "platform/services/AppServices.h"
#include "support/LogCapture.h"

namespace {

using menus_test::objectAt;
using menus_test::stepUntil;

// The music object comes first, as the kept-alive keeper of an earlier scene would: it plays before the intro starts.
std::string introText(bool musicPlaysOnAwake) {
    // The text opens with a comma because it continues an object list that sceneText has begun.
    return menus_test::sceneText(std::string(R"(,
        {"name": "bgsound", "components": [{"type": "SoundSource", "clip": "theme", "loop": true, "playOnAwake": )") +
                                 (musicPlaysOnAwake ? "true" : "false") + R"(}]},
        {"name": "Intro", "components": [{"type": "s1"}]},
        {"name": "name", "position": [-12, 6, 1]},
        {"name": "play", "position": [-12, 0]},
        {"name": "rateus", "position": [-12, -4]})");
}

// Leaves z out, since the landing places are two-dimensional; z has its own check below.
bool near(engine::Vec3 p, engine::Vec2 place) {
    return std::abs(p.x - place.x) < 1e-3f && std::abs(p.y - place.y) < 1e-3f;
}

TEST(s1Test, TheTitleLandsThenTheButtonsBounceInAndSwing) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    eng.app().setFullScreen(true);
    menus_test::TextScenes scenes;
    scenes.add("Title", introText(false));
    eng.setSceneSource(&scenes);
    ASSERT_TRUE(eng.loadSceneNow("Title"));
    eng.step(menus_test::kFrame);
    // Taken after the first frame, so the times below count from the intro's start and not from
    // the load.
    const double t0 = eng.time().gameTime;
    EXPECT_FALSE(eng.app().fullScreen());
    EXPECT_EQ(game::testing::playedClips(eng), std::vector<std::string>{"theme"});

    stepUntil(eng, t0 + 0.5);
    EXPECT_EQ(objectAt(eng, "name").position().z, 1.0f) << "the slide keeps z";
    // The title lands where it was sent, and only then starts to bob.
    engine::Object& title = objectAt(eng, "name");
    while (!title.findComponent<game::LeftArrowEffect>() && eng.time().gameTime < t0 + 2) eng.step(menus_test::kFrame);
    // The loop above also gives up at two seconds, so a title that never lands fails here instead
    // of hanging the test.
    EXPECT_NEAR(eng.time().gameTime - t0, 1.0, 0.05);
    EXPECT_TRUE(near(title.position(), game::s1::kTitleLanding));
    EXPECT_FALSE(objectAt(eng, "rateus").findComponent<game::niddle>());

    stepUntil(eng, t0 + 2.2);
    EXPECT_TRUE(near(objectAt(eng, "play").position(), game::s1::kPlayLanding));
    EXPECT_TRUE(near(objectAt(eng, "rateus").position(), game::s1::kRateUsLanding));
    EXPECT_TRUE(objectAt(eng, "play").findComponent<game::niddle>());
    EXPECT_TRUE(objectAt(eng, "rateus").findComponent<game::niddle>());
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST(s1Test, AsksForLandscapeEveryFrame) {
    engine::Engine eng;
    menus_test::TextScenes scenes;
    scenes.add("Title", introText(false));
    eng.setSceneSource(&scenes);
    ASSERT_TRUE(eng.loadSceneNow("Title"));
    for (int frame = 0; frame < 3; ++frame) {
        // Turned back before each step: a request made only once would pass frame 0 and fail frame
        // 1.
        eng.app().setOrientation(engine::Orientation::Portrait);
        eng.step(menus_test::kFrame);
        EXPECT_EQ(eng.app().orientation(), engine::Orientation::Landscape) << "frame " << frame;
    }
}

TEST(s1Test, MusicThatAlreadyPlaysIsNotRestarted) {
    engine::Engine eng;
    menus_test::TextScenes scenes;
    scenes.add("Title", introText(true));
    eng.setSceneSource(&scenes);
    ASSERT_TRUE(eng.loadSceneNow("Title"));
    engine::testkit::stepFrames(eng, 3);
    // The one entry is the source's own play on awake; a restart by s1 would add a second "theme".
    EXPECT_EQ(game::testing::playedClips(eng), std::vector<std::string>{"theme"});
}

}  // namespace
