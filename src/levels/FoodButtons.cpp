#include "levels/FoodButtons.h"

#include "effects/loopJumping.h"
#include "frame/TapButton.h"
#include "levels/LevelFrame.h"
#include "platform/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game::level {

engine::Routine growFoodButtons(engine::Behaviour& owner, engine::ObjectRef buttons) {
    engine::Engine& eng = owner.engine();
    for (int i = 0; buttons && i < buttons->childCount(); ++i) {
        eng.tweens().scaleTo(*buttons->child(i), engine::TweenOptions{}
                                                     .toXY(1, 1)
                                                     .over(kFoodButtonGrowSeconds)
                                                     .eased(engine::Ease::Spring)
                                                     .completing(owner.objectRef()));
        co_await engine::waitSeconds(kFoodButtonIntervalSeconds);
        playItemTick(eng);
    }
}

void activateFoodButton(engine::ObjectRef buttons, int index) {
    engine::Object& button = *buttons->child(index);
    button.addComponent<loopJumping>();
    setTapEnabled(button, true);
}

bool takeFoodButton(engine::ObjectRef buttons, int index) {
    engine::Object& button = *buttons->child(index);
    if (!tapEnabled(button)) return false;
    if (auto* hop = button.findComponent<loopJumping>()) button.scene()->destroy(*hop);
    setTapEnabled(button, false);
    return true;
}

}  // namespace game::level
