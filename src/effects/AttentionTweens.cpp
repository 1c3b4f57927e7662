/*
 * Starts attention-catching movements by handing options to the current engine's tween system,
 * which carries them on after these calls return.
 */
#include "effects/AttentionTweens.h"

#include "platform/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {
constexpr float kSwaySeconds = 0.5f;
}

void turnThenRotate(engine::Object& self, float turnDegrees, const engine::TweenOptions& options) {
    // The sum isn't wrapped: 350 turned by 20 is set as 370.
    engine::Vec3 angles = self.localEulerAngles();
    angles.z += turnDegrees;
    self.setLocalEulerAngles(angles);
    engine::Engine::current().tweens().rotateTo(self, options);
}

void swayFromHere(engine::Object& self, float dx, float dy) {
    // Read once, so the target stays fixed; calling again in mid-sway measures from wherever the
    // object is then.
    const engine::Vec3 here = self.position();
    engine::TweenOptions options = pingPong(kSwaySeconds, engine::Ease::EaseOutSine);
    options.to({here.x + dx, here.y + dy, 0});
    engine::Engine::current().tweens().moveTo(self, options);
}

// Sets no target: the caller adds one with to(), as swayFromHere does.
engine::TweenOptions pingPong(float time, engine::Ease ease) {
    engine::TweenOptions options;
    options.time = time;
    options.ease = ease;
    options.loop = engine::LoopType::PingPong;
    return options;
}

}  // namespace game
