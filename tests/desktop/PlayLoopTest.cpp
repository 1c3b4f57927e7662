/*
 * Feeds made-up SDL events to the window loop and reads what reached the engine's input, its
 * clock, the sound and the app services. Presses, touches and back keys go in through handle and
 * show in the input after the next step, while full screen, quitting and pausing the sound take
 * effect within handle. Positions pass through the layout set beforehand, which turns them into
 * game pixels counted up from the bottom left. The last test checks that mapping without a loop.
 */
#include "desktop/PlayLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/GameArea.h"
#include "platform/services/RecordingAppServices.h"

namespace {

using desktop::PlayLoop;
using engine::GameArea;
using engine::TouchPhase;
using engine::Vec2;

// The position is in window units, down from the top; on a high-density screen the loop still has
// to scale it to output pixels.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports touches, so they are scaled
// by the output size and not by the window's units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Remembers what the window loop asked of the sound.
class PauseRecorder : public engine::SilentAudioBackend {
public:
    // Writes into the test's own list, because the engine takes the backend over and the test
    // keeps no pointer to it. The list has to outlive every call.
    explicit PauseRecorder(std::vector<bool>& calls) : m_calls(calls) {}
    void setPaused(bool paused) override { m_calls.push_back(paused); }

private:
    std::vector<bool>& m_calls;
};

class PlayLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto app = std::make_unique<engine::RecordingAppServices>();
        // Taken before the move, which leaves app empty. The engine owns the services from then
        // on, so the pointer is good only as long as the engine keeps them.
        services = app.get();
        engine.setApp(std::move(app));
        engine.audio().setBackend(std::make_unique<PauseRecorder>(audioPauses));
        // A 1000 x 720 window drawn at twice its units on a high-density screen: the
        // game area is 2000 x 1125 pixels, 157 pixels down from the top, with bars above and below.
        loop.setLayout(engine::GameArea::fit(2000, 1440), {2000, 1440}, {1000, 720});
    }
    const engine::Input& input() { return engine.input(); }

    engine::Engine engine;
    engine::RecordingAppServices* services = nullptr;
    std::vector<bool> audioPauses;
    // Declared after the engine it refers to, so that it is built later and destroyed first. No
    // recorder is given, so these tests write no script.
    PlayLoop loop{engine, nullptr, nullptr};
};

TEST_F(PlayLoopTest, TheMouseDrivesThePointerAtGamePixels) {
    EXPECT_EQ(engine.screenSize(), (Vec2{2000, 1125}));
    loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 250, 400));
    loop.step(1.0 / 60);
    EXPECT_TRUE(input().mouseButtonDown());
    // 500 pixels from the left; 800 down is 643 into the area, 482 up from its bottom.
    EXPECT_EQ(input().mousePosition(), (Vec2{500, 482}));
    // The release and the right button's press fall in the same frame. If the right button
    // counted, the pointer would be down again after the step.
    loop.handle(mouseButton(SDL_MOUSEBUTTONUP, 260, 400));
    loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    loop.step(1.0 / 60);
    EXPECT_TRUE(input().mouseButtonUp());
    EXPECT_FALSE(input().mouseButton()) << "only the left button presses";

    // Mouse events SDL makes from touches are left out: the touch itself counts.
    loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
    loop.step(1.0 / 60);
    EXPECT_FALSE(input().mouseButton());
}

TEST_F(PlayLoopTest, FingersBecomeTouchesWithSmallIdsUsedAgainOnceLifted) {
    loop.handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    loop.handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    loop.step(1.0 / 60);
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().touch(0).fingerId, 0);
    // The middle of the 2000 x 1440 output is (1000, 720). Less the 157 pixels of the upper bar
    // that is 563 down into the area, and 1125 - 563 = 562 up from its bottom.
    EXPECT_EQ(input().touch(0).position, (Vec2{1000, 562}));
    EXPECT_EQ(input().touch(1).fingerId, 1);
    EXPECT_EQ(input().touch(1).position, (Vec2{500, 922}));
    EXPECT_TRUE(input().mouseButtonDown()) << "the first finger stands for the mouse";

    loop.handle(finger(SDL_FINGERMOTION, 42, 0.3f, 0.25f));
    loop.handle(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    loop.handle(finger(SDL_FINGERMOTION, 7, 0.9f, 0.9f));  // never went down
    loop.step(1.0 / 60);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input().touch(1).position.x, 600);

    // The lifted finger's id is free again.
    loop.handle(finger(SDL_FINGERDOWN, 555, 0.1f, 0.3f));
    loop.step(1.0 / 60);
    ASSERT_EQ(input().touchCount(), 2);
    // A touch's place in the list is not its id: finger 42 still has id 1 but now comes first, and
    // the new finger comes second with the freed id 0.
    EXPECT_EQ(input().touch(1).fingerId, 0);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::Began);
}

TEST_F(PlayLoopTest, KeysAndTheWindowReachTheGame) {
    const struct {
        const char* name;
        SDL_Event event;
        bool back;
    } keys[] = {
        {"Escape", key(SDLK_ESCAPE), true},
        {"the Android back key", key(SDLK_AC_BACK), true},
        {"a held key repeating", key(SDLK_ESCAPE, 1), false},
        {"another key", key(SDLK_SPACE), false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        loop.handle(k.event);
        // The back key counts for one frame only, so each case has its own step. No key-up is sent
        // in between, and still the last two cases must read false.
        loop.step(1.0 / 60);
        EXPECT_EQ(input().backKeyDown(), k.back);
    }

    loop.handle(key(SDLK_F11));
    EXPECT_TRUE(services->fullScreen());
    loop.handle(key(SDLK_F11));
    EXPECT_FALSE(services->fullScreen());

    EXPECT_FALSE(services->quitRequested());
    loop.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(services->quitRequested());
}

TEST_F(PlayLoopTest, LosingFocusPausesTheGameAndItsSoundUntilItComesBack) {
    loop.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    loop.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // still away: nothing more
    loop.step(0.5);
    EXPECT_TRUE(loop.away());
    EXPECT_EQ(engine.time().gameTime, 0);
    EXPECT_EQ(engine.time().realTime, 0.5);
    loop.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    loop.step(0.5);
    EXPECT_FALSE(loop.away());
    // A whole second has been stepped by now, but the half spent away went to real time only.
    EXPECT_EQ(engine.time().gameTime, 0.5);
    // Three window events made two calls: being minimised while already away must not pause the
    // sound a second time.
    EXPECT_EQ(audioPauses, (std::vector<bool>{true, false}));

    // A game that paused itself stays paused when the window comes back.
    engine.setPaused(true);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    loop.handle(background);
    loop.handle(foreground);
    EXPECT_TRUE(engine.time().paused);
    // The game's own pause added no entry, as it leaves the sound alone. The sound therefore
    // resumes with the window even though the game stays paused.
    EXPECT_EQ(audioPauses, (std::vector<bool>{true, false, true, false}));
}

TEST(GameAreaTest, FitsTheGameShapeAndMapsPointsBothWays) {
    // The area is the largest 16:9 one that fits, centred. At 1920 x 720 it is 1280 wide and the
    // 640 left over give 320 on each side; at 1280 x 1024 the 304 left over give 152 above. For a
    // width of 1001 the height is 563.06, cut to 563. A window without width gives an empty area.
    const struct {
        float width, height;
        engine::GameArea expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 720, {320, 0, 1280, 720}},   // wide: bars at the sides
        {1280, 1024, {0, 152, 1280, 720}},  // tall: bars above and below
        {1001, 563, {0, 0, 1001, 563}},     // whole pixels
        {0, 720, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const engine::GameArea a = engine::GameArea::fit(c.width, c.height);
        EXPECT_EQ(a.x, c.expected.x);
        EXPECT_EQ(a.y, c.expected.y);
        EXPECT_EQ(a.width, c.expected.width);
        EXPECT_EQ(a.height, c.expected.height);
    }
    const engine::GameArea wide = engine::GameArea::fit(1920, 720);
    // Going in, x loses the 320 of the left bar and y is counted from the bottom, so (100, 100)
    // becomes (-220, 620) and is not clamped. Going back, (10, 20) becomes 10 + 320 and 720 - 20.
    EXPECT_EQ(wide.toScreenPoint(320, 720), (Vec2{0, 0}));
    EXPECT_EQ(wide.toScreenPoint(1600, 0), (Vec2{1280, 720}));
    EXPECT_EQ(wide.toScreenPoint(100, 100), (Vec2{-220, 620})) << "in a bar: outside the game";
    EXPECT_EQ(wide.toOutputPoint({10, 20}), (Vec2{330, 700}));
}

}  // namespace
