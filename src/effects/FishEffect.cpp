/*
 * Runs two independent loops from start. Fish1 and Fish2 swap the visible frame, each starting the
 * other after a random wait. MovementObj1 and MovementObj2 swim the parent to and fro, each naming
 * the other as the tween's completion callback.
 */
#include "effects/FishEffect.h"

#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {
constexpr float kSwimY = -155.3f;
constexpr float kLeftEndX = 2981;
constexpr float kRightEndX = 3175;
}  // namespace

void FishEffect::start() {
    startRoutine(Fish1());
    MovementObj1();
}

engine::Routine FishEffect::Fish1() { return showFrame(false); }

engine::Routine FishEffect::Fish2() { return showFrame(true); }

// Shows one frame for 0.2 to 0.6 seconds, then starts the routine that shows
// the other.
engine::Routine FishEffect::showFrame(bool showFirst) {
    ObjFish1->setActive(showFirst);
    ObjFish2->setActive(!showFirst);
    co_await engine::waitSeconds(engine().random().range(0.2f, 0.6f));
    startRoutine(showFirst ? Fish1() : Fish2());
}

void FishEffect::MovementObj1() { swimTo(kLeftEndX, false, "MovementObj2"); }

void FishEffect::MovementObj2() { swimTo(kRightEndX, true, "MovementObj1"); }

void FishEffect::swimTo(float x, bool flipped, const char* next) {
    // Both frames are flipped, since the flapping goes on during the swim and either may be
    // showing.
    ObjFish1->getComponent<engine::Sprite>()->flipX = flipped;
    ObjFish2->getComponent<engine::Sprite>()->flipX = flipped;
    engine::TweenOptions swim;
    swim.toXY(x, kSwimY);
    swim.local = true;
    swim.time = engine().random().range(3.5f, 4.0f);
    // The flip above is immediate, so the fish faces the new way for 0.5 to 1 second before it
    // moves.
    swim.delay = engine().random().range(0.5f, 1.0f);
    swim.onComplete = next;
    // The tween runs on FishParent, so the callback has to be pointed back at this behaviour's
    // object.
    swim.onCompleteTarget = objectRef();
    engine().tweens().moveTo(*FishParent, swim);
}

TB_REGISTER(FishEffect)

}  // namespace game
