/*
 * Switches single buttons of a row between waiting, active and spent. A button's tap state is the
 * only record of whether its turn is on, so a level activates one, takes its tap and then
 * activates the next.
 */
#include "levels/FoodButtons.h"

#include "effects/IdleHint.h"
#include "effects/loopJumping.h"
#include "frame/TapButton.h"
#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace game::level {

// Call this once per turn: each call adds another loopJumping, and spendFoodButton removes just
// the one it finds.
void activateFoodButton(engine::ObjectRef buttons, int index) {
    engine::Object& button = *buttons->child(index);
    button.addComponent<loopJumping>();
    setTapEnabled(button, true);
    IdleHint::offer(button);
}

bool takeFoodButton(engine::ObjectRef buttons, int index) {
    if (!tapEnabled(*buttons->child(index))) return false;
    spendFoodButton(buttons, index);
    return true;
}

void spendFoodButton(engine::ObjectRef buttons, int index) {
    engine::Object& button = *buttons->child(index);
    engine::Scene& scene = *button.scene();
    if (auto* hop = button.findComponent<loopJumping>()) scene.destroy(*hop);
    setTapEnabled(button, false);
    if (auto* card = button.findComponent<engine::Sprite>())
        scene.engine().tweens().fade(*card, kSpentButtonAlpha, kSpentButtonFadeSeconds);
}

}  // namespace game::level
