#include "levels/FoodButtons.h"

#include "effects/IdleHint.h"
#include "effects/loopJumping.h"
#include "frame/TapButton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace game::level {

void activateFoodButton(engine::ObjectRef buttons, int index) {
    engine::Object& button = *buttons->child(index);
    button.addComponent<loopJumping>();
    setTapEnabled(button, true);
    IdleHint::offer(button);
}

bool takeFoodButton(engine::ObjectRef buttons, int index) {
    engine::Object& button = *buttons->child(index);
    if (!tapEnabled(button)) return false;
    if (auto* hop = button.findComponent<loopJumping>()) button.scene()->destroy(*hop);
    setTapEnabled(button, false);
    return true;
}

}  // namespace game::level
