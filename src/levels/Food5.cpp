/*
 * Plays the pizza level in two halves, topping and baking. In the first, SelectedFood accepts
 * toppings strictly in the order m_nextTopping counts, and the last one starts PizzaItemSelected,
 * which clears the buttons and makes the pizza draggable. In the second, OvenStart, which no step
 * here calls, shuts the door and schedules OvenStop, which opens it, brings the tray and makes the
 * pizza draggable again. Both halves end in AddDragPizzaParent.
 */
#include "levels/Food5.h"

#include <string>

#include "frame/Cheer.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "levels/FoodButtons.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

// A slide into a resting place in the parent's space, bouncing as it lands.
engine::TweenOptions bounceIn(engine::Behaviour& owner, float x, float y, float delay, float seconds) {
    // No method is named for the end of the slide, so a caller that must act after the landing has
    // to time it by itself.
    engine::TweenOptions options = engine::TweenOptions{}
                                       .toXY(x, y)
                                       .over(seconds)
                                       .eased(engine::Ease::EaseOutBounce)
                                       .completing(owner.objectRef());
    options.delay = delay;
    options.local = true;
    return options;
}

// The oven took the pizza's collider. The handle would bring a unit box,
// too small for a finger on a pizza shrunk into the oven, so the pizza gets
// one as big as its picture first.
void giveBackTouchArea(engine::Object& pizza) {
    // A box that is still there is kept with its own size.
    if (pizza.findComponent<engine::BoxCollider>()) return;
    const engine::Vec2 picture = pizza.getComponent<engine::Sprite>()->size;
    // The picture has only width and height, so the depth is set to 1.
    pizza.addComponent<engine::BoxCollider>().size = {picture.x, picture.y, 1};
}

void showSprite(engine::Scene& scene, const char* name, bool shown) {
    engine::componentOfNamed<engine::Sprite>(scene, name)->setVisible(shown);
}

}  // namespace

void Food5::declare(engine::ClassDecl<Food5>& d) {
    // "OvenStop" is passed to invoke as text and must match the name given here.
    d.field("PizzaItem", &Food5::PizzaItem)
        .field("FoodBtnParent", &Food5::FoodBtnParent)
        .field("PizzaParent", &Food5::PizzaParent)
        .field("PizzaParent2", &Food5::PizzaParent2)
        .field("Oven", &Food5::Oven)
        .method("StartEffect", &Food5::StartEffect)
        .method("AddEffectandActiveFood", &Food5::AddEffectandActiveFood)
        .method("SelectedFood", &Food5::SelectedFood)
        .method("PizzaItemSelected", &Food5::PizzaItemSelected)
        .method("AddDragPizzaParent", &Food5::AddDragPizzaParent)
        .method("OvenStart", &Food5::OvenStart)
        .method("OvenStop", &Food5::OvenStop);
    declareLevel(d);
}

void Food5::start() {
    registerInstance();
    startRoutine(StartEffect());
}

engine::Routine Food5::StartEffect() {
    // Runs beside the rest of this routine: kFirstButtonSeconds below counts from the same moment
    // as the slide's delay.
    engine().tweens().moveTo(*PizzaParent,
                             bounceIn(*this, kPizzaRestX, kPizzaRestY, kPizzaInDelaySeconds, kPizzaInSeconds));
    co_await engine::waitSeconds(kFirstButtonSeconds);
    AddEffectandActiveFood(0);
    // Only grows them: each is switched on when its turn comes.
    co_await level::growButtons(*this, FoodBtnParent, 1, kButtonIntervalSeconds, false);
}

// Takes the button's index, from 0, while SelectedFood takes the topping's number, from 1. Passing
// the number of the topping just placed therefore switches on the button of the next one.
void Food5::AddEffectandActiveFood(int no) {
    engine::debugLog().write("AddEffectandActiveFood::" + std::to_string(no));
    level::activateFoodButton(FoodBtnParent, no);
}

engine::Routine Food5::SelectedFood(int no) {
    // Drops a tap that is out of turn or repeated. The count moves on before the first wait, so a
    // second tap on the same topping is already refused. With 3 due, tap 3 spends button 2, shows
    // PizzaItem[3] and switches on button 3, which belongs to topping 4.
    if (no != m_nextTopping) co_return;
    ++m_nextTopping;
    engine::debugLog().write("selected food::" + std::to_string(no));
    level::spendFoodButton(FoodBtnParent, no - 1);

    engine::Object& topping = *PizzaItem[no];
    topping.getComponent<engine::Sprite>()->setVisible(true);
    // Must come before the jump, whose target is a place in the pizza's own space.
    topping.setParent(PizzaParent, true);
    playCheer(engine());
    // The last topping has no button after it to switch on.
    if (no != kToppings) {
        setTapEnabled(*FoodBtnParent->child(no), true);
        AddEffectandActiveFood(no);
    }
    engine().tweens().localJump(topping, kToppingPlaces[no], kToppingJumpPower, kToppingJumps, kToppingJumpSeconds);
    // Started, not awaited, so the burst below keeps its delay while the buttons shrink.
    if (no == kToppings) startRoutine(PizzaItemSelected());

    co_await engine::waitSeconds(kSparkleDelaySeconds);
    level::burstAt(engine().scene(), *PizzaParent);
}

engine::Routine Food5::PizzaItemSelected() {
    // Awaited, so the pizza cannot be dragged until the buttons have shrunk and the pause after
    // them is over.
    co_await level::shrinkButtons(*this, FoodBtnParent, kToppings - 1, "i::");
    co_await engine::waitSeconds(kBeforeDragSeconds);
    AddDragPizzaParent();
}

// Runs once after the last topping and again after baking. The touch area has to be there before
// the drag is offered.
void Food5::AddDragPizzaParent() {
    giveBackTouchArea(*PizzaParent);
    level::offerDrag(*PizzaParent);
}

// The door is two sprites, of which one is shown at a time; OvenStop swaps them back after
// kBakeSeconds.
void Food5::OvenStart() {
    engine::Scene& scene = engine().scene();
    showSprite(scene, "open-door", false);
    showSprite(scene, "closed-door", true);
    engine::componentOfNamed<engine::SoundSource>(scene, "ovensound")->play();
    invoke("OvenStop", kBakeSeconds);
}

void Food5::OvenStop() {
    engine::Scene& scene = engine().scene();
    engine::componentOfNamed<engine::SoundSource>(scene, "ovensound")->stop();
    showSprite(scene, "closed-door", false);
    const engine::Ref<engine::Sprite> openDoor = engine::componentOfNamed<engine::Sprite>(scene, "open-door");
    openDoor->setVisible(true);
    // The open door gets this draw order only after baking; until then it keeps the one from the
    // scene.
    openDoor->sortOrder = kOpenDoorSortOrder;
    // Set before the pizza is draggable again, so whatever looks at its tag sees "tray" on the
    // second drag. The object moved below is another one, found by its name and not by this tag.
    PizzaParent->setTag("tray");
    engine().tweens().moveTo(*engine::namedObject(scene, "tray"),
                             bounceIn(*this, kTrayX, kTrayY, kTrayDelaySeconds, kTraySeconds));
    // Does not wait for the tray, which may still be sliding in when the pizza can be picked up.
    AddDragPizzaParent();
}

TB_REGISTER(Food5)

}  // namespace game
