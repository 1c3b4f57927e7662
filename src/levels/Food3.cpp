#include "levels/Food3.h"

#include "frame/Cheer.h"
#include "levels/FoodButtons.h"
#include "levels/LevelFrame.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

// BurgrComplete is also reached by its name, from the tween of the last layer in SelectedFood, so
// the two strings must stay alike.
void Food3::declare(engine::ClassDecl<Food3>& d) {
    d.field("BurgrItem", &Food3::BurgrItem)
        .field("Bottle", &Food3::Bottle)
        .field("_refBottle", &Food3::_refBottle)
        .field("FoodBtnParent", &Food3::FoodBtnParent)
        .field("BurgrParent", &Food3::BurgrParent)
        .field("ActiveFoodItem", &Food3::ActiveFoodItem)
        .method("StartEffect", &Food3::StartEffect)
        .method("AddEffectandActiveFood", &Food3::AddEffectandActiveFood)
        .method("SelectedFood", &Food3::SelectedFood)
        .method("BurgrComplete", &Food3::BurgrComplete)
        .method("SelectedBottle", &Food3::SelectedBottle);
    declareLevel(d);
}

void Food3::start() {
    registerInstance();
    startRoutine(StartEffect());
}

engine::Routine Food3::StartEffect() {
    engine::TweenOptions dropIn =
        engine::TweenOptions{}.toXY(0, 0).over(kBurgerInSeconds).eased(engine::Ease::EaseOutBounce);
    dropIn.delay = kBurgerInDelaySeconds;
    dropIn.local = true;
    // The burger lands two seconds after the start, one of delay and one of flight, but nothing
    // here waits for it: the first button is activated at once.
    engine().tweens().moveTo(*BurgrParent, dropIn.completing(objectRef()));
    AddEffectandActiveFood(0);
    // Only grows them: each is switched on when its turn comes.
    co_await level::growButtons(*this, FoodBtnParent, 1, kButtonIntervalSeconds, false);
}

// Takes the button's child index, counted from 0, while SelectedFood counts layers from 1: index 0
// is the button of layer 1.
void Food3::AddEffectandActiveFood(int no) { level::activateFoodButton(FoodBtnParent, no); }

engine::Routine Food3::SelectedFood(int no) {
    if (no < 1 || no > kLayers) {
        engine::reportMissingElement("Food3.BurgrItem", no, BurgrItem.size());
        co_return;
    }
    if (!level::takeFoodButton(FoodBtnParent, no - 1)) co_return;
    engine::Engine& eng = engine();
    engine::Object& layer = *BurgrItem[no];
    layer.setParent(BurgrParent);
    // It lay small on its card: it grows to its own size on the way,
    // whatever the button's grow had made of it when the tap came.
    eng.tweens().scaleTo(layer, engine::TweenOptions{}.toXY(1, 1).over(kLayerFlightSeconds));
    engine::componentOfNamed<engine::SoundSource>(eng.scene(), "show")->play();
    playCheer(eng);
    // Each layer lands in the burger's own space: one tapped while the burger
    // is still dropping in lands on it all the same.
    if (no != kLayers) {
        AddEffectandActiveFood(no);
        eng.tweens().localJump(layer, kLayerPlace[no], kLayerJumpPower, 1, kLayerFlightSeconds);
    } else {
        engine::TweenOptions drop = engine::TweenOptions{}
                                        .toXY(kLayerPlace[no].x, kLayerPlace[no].y)
                                        .over(kLayerFlightSeconds)
                                        .eased(engine::Ease::EaseOutBounce);
        drop.local = true;
        // Its landing, not the tap, finishes the burger.
        eng.tweens().moveTo(layer, drop.completing(objectRef(), "BurgrComplete"));
    }
    co_await engine::waitSeconds(kBurstDelaySeconds);
    level::burstAt(eng.scene(), *BurgrParent);
}

engine::Routine Food3::BurgrComplete() {
    // The jump lasts one second and the settling runs from 0.2 s to 1.2 s, so GridEffect is called
    // after both have ended.
    engine().tweens().jump(*BurgrParent, kBurgerAside, kBurgerAsidePower, 1, kBurgerAsideSeconds);
    co_await engine::waitSeconds(kBeforeSettleSeconds);
    engine().tweens().scaleTo(*BurgrParent, engine::TweenOptions{}
                                                .toXY(1, 1)
                                                .over(kSettleSeconds)
                                                .eased(engine::Ease::Spring)
                                                .completing(objectRef(), "GridEffect"));
}

engine::Routine Food3::SelectedBottle(int no) {
    // Only a choice that takeChoice accepts goes on; a refused tap leaves the bottle as it is.
    if (!takeChoice()) co_return;
    // Shown where its button stands, with the picture of choice no itself.
    _refBottle->setLocalPosition(Grid->child(no - 1)->localPosition());
    _refBottle->getComponent<engine::Sprite>()->setSprite(Bottle[no]);
    co_await engine::waitSeconds(kBottleShowDelaySeconds);
    _refBottle->getComponent<engine::Sprite>()->setVisible(true);
    engine().tweens().jump(*_refBottle, kBottleBesideBurger, kBottleJumpPower, 1, kBottleJumpSeconds);
    // The grid starts to leave 0.5 s into the bottle's one-second jump, and the bell is started
    // only when sendGridAway has finished.
    co_await engine::waitSeconds(kBeforeGridAwaySeconds);
    co_await sendGridAway("");
    startRoutine(BellComes());
}

TB_REGISTER(Food3)

}  // namespace game
