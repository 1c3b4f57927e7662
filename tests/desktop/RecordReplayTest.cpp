/*
 * Plays a session through the window loop with a recorder attached, then runs the written script
 * on a fresh backend and expects the same game log. The events pass from SDL form through the loop
 * to both the engine and the recorder; the script text is parsed and a replay player feeds it to
 * the second run. Both runs need the same seed, scene, step and length, or their logs could differ
 * for reasons that have nothing to do with the recording.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/InputRecorder.h"
#include "desktop/PlayLoop.h"
#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "run/LogPrinter.h"
#include "run/ReplayFixture.h"
#include "run/ReplayPlayer.h"
#include "run/ReplayScript.h"
#include "platform/render/GameArea.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
// 150 frames are 2.5 seconds, a full second more than the last event at frame 90 needs.
constexpr int kFrames = 150;

// The game's log lines, without the replay's own.
std::string gameLines(const std::string& log) {
    // The replay adds lines of its own that the played session lacks, so they are dropped before
    // the logs are compared.
    std::istringstream in(log);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find("replay: ") == std::string::npos) kept += line + '\n';
    return kept;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // A large id, as a system may give, which the loop has to turn into a small one.
    e.tfinger.fingerId = 31337;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// What a player does in the 1280 x 720 window, frame by frame, on the Hall
// fixture (camera showing -8.9..8.9 by -5..5; the probe's button covers
// -3..-1 by -3..-1): a click on the button, then a finger dragged across it
// with the back key pressed on the way.
std::vector<SDL_Event> eventsBeforeFrame(int frame) {
    // World (-2.5, -2.5) is window pixel (460, 540); (-1.5, -1.5) is (532, 468).
    const float fromX = 460.0f / 1280, fromY = 540.0f / 720, toX = 532.0f / 1280, toY = 468.0f / 720;
    // The view is 10 units high on 720 pixels, so one unit is 72 pixels: x is 640 - 2.5 * 72 = 460
    // and y is 360 + 2.5 * 72 = 540.
    if (frame == 30) return {mouse(SDL_MOUSEBUTTONDOWN, 460, 540)};
    if (frame == 36) return {mouse(SDL_MOUSEBUTTONUP, 460, 540)};
    if (frame == 60) return {finger(SDL_FINGERDOWN, fromX, fromY)};
    std::vector<SDL_Event> events;
    // The finger moves evenly along a straight line, because a drag line in the script keeps only
    // its two ends and its duration. Any other path would replay differently. At frame 75, t is
    // 0.5 and the finger is at (-2, -2).
    if (frame > 60 && frame <= 90) {
        const float t = static_cast<float>(frame - 60) / 30;
        events.push_back(finger(SDL_FINGERMOTION, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t));
    }
    if (frame == 75) {
        SDL_Event back{};
        back.type = SDL_KEYDOWN;
        back.key.keysym.sym = SDLK_ESCAPE;
        events.push_back(back);
    }
    // Comes after this frame's motion, which has already reached the same point.
    if (frame == 90) events.push_back(finger(SDL_FINGERUP, toX, toY));
    return events;
}

TEST(RecordReplayTest, ARecordedSessionReplaysToTheSameLog) {
    headless::BackendSettings settings;
    settings.seed = 5;
    std::ostringstream script, sessionLog;
    {
        headless::HeadlessBackend session(settings, headless::testing::makeHallScenes());
        std::string error;
        ASSERT_TRUE(session.loadScene("Hall", error)) << error;
        desktop::InputRecorder recorder(script, "test session");
        desktop::PlayLoop loop(session.engine(), nullptr, &recorder);
        // Made only once the scene is loaded, in both runs, so that the two logs begin at the same
        // moment.
        const headless::LogPrinter printer(sessionLog);
        for (int frame = 0; frame < kFrames; ++frame) {
            loop.setLayout(engine::GameArea::fit(1280, 720), {1280, 720}, {1280, 720});
            for (const SDL_Event& e : eventsBeforeFrame(frame)) loop.handle(e);
            loop.step(kStep);
        }
        // Nothing is held by now, so finishing adds no release to the script.
        loop.finish();
    }
    EXPECT_EQ(script.str(),
              "# test session\n"
              "0.500 press -2.500,-2.500\n"
              "0.600 release\n"
              "1.000 drag -2.500,-2.500 to -1.500,-1.500 over 0.500\n"
              "1.250 back\n");

    const headless::ReplayParse parsed = headless::parseReplayScript(script.str(), "recorded.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::ostringstream replayLog;
    {
        headless::HeadlessBackend replay(settings, headless::testing::makeHallScenes());
        std::string error;
        ASSERT_TRUE(replay.loadScene("Hall", error)) << error;
        headless::ReplayPlayer player(parsed.script);
        headless::HeadlessRunner runner(replay, kStep);
        runner.setReplay(&player);
        const headless::LogPrinter printer(replayLog);
        runner.runUntil(kFrames * kStep);
    }
    const std::string played = gameLines(sessionLog.str());
    // These four lines show that the session reached the button at all; without them two empty
    // logs would pass as equal.
    EXPECT_NE(played.find("Button down (-2.50, -2.50)"), std::string::npos) << played;
    EXPECT_NE(played.find("Button drag (-2.00, -2.00)"), std::string::npos) << played;
    EXPECT_NE(played.find("Button saw the back key"), std::string::npos) << played;
    EXPECT_NE(played.find("Button up (-1.50, -1.50)"), std::string::npos) << played;
    EXPECT_EQ(gameLines(replayLog.str()), played);
}

}  // namespace
