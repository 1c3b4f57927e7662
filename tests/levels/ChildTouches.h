#pragma once

#include <functional>

#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "support/FixtureScenes.h"

// A child's touches on the simulated clock, for the level tests.
namespace levels_test {

// A tap on a world point: down, a few frames, up, and the button's pressed pause.
inline void tapAt(engine::Engine& eng, engine::Vec3 world) {
    const engine::Vec2 at = game::testing::screenOf(eng, world);
    eng.input().touchDown(0, at);
    engine::testkit::stepFrames(eng, 3);
    eng.input().touchUp(0, at);
    engine::testkit::stepFrames(eng, 24);
}

// Two fingers on one switch: the first presses and slides off, the second
// taps it, then the first slides back on and lifts there. Each of the two
// presses ends on the switch, so each could be a tap.
inline void twoFingerTap(engine::Engine& eng, engine::Vec3 world) {
    const engine::Vec2 on = game::testing::screenOf(eng, world);
    const engine::Vec2 off = {on.x + 300, on.y + 200};
    eng.input().touchDown(0, on);
    engine::testkit::stepFrames(eng, 3);
    eng.input().touchMove(0, off);
    engine::testkit::stepFrames(eng, 30);
    eng.input().touchDown(1, on);
    engine::testkit::stepFrames(eng, 3);
    eng.input().touchUp(1, on);
    engine::testkit::stepFrames(eng, 30);
    eng.input().touchMove(0, on);
    engine::testkit::stepFrames(eng, 30);
    eng.input().touchUp(0, on);
    engine::testkit::stepFrames(eng, 30);
}

// Presses on the object, slides to the world point in a few frames and lifts
// there. Gives the game time of the first frame after which landed() held
// (-1 if never).
inline double dragTo(
    engine::Engine& eng, engine::Object& what, engine::Vec3 to,
    const std::function<bool()>& landed = [] { return false; }) {
    double landedAt = -1;
    const auto check = [&] {
        if (landedAt < 0 && landed()) landedAt = eng.time().gameTime;
    };
    engine::Vec2 at = game::testing::screenOf(eng, what.position());
    const engine::Vec2 end = game::testing::screenOf(eng, to);
    eng.input().touchDown(0, at);
    eng.step(1.0 / 60.0);
    check();
    game::testing::slideFinger(eng, at, end, 8, check);
    eng.input().touchUp(0, at);
    eng.step(1.0 / 60.0);
    check();
    return landedAt;
}

}  // namespace levels_test
