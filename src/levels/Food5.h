#pragma once

#include <array>

#include "levels/CookingLevel.h"
#include "platform/scene/Array.h"

namespace game {

// The pizza level: six toppings go on in order, the pizza bakes in the oven
// and is carried to the tray. Both are GlassTriger targets; the pizza's tag
// tells them apart ("pizza" raw, "tray" baked). No choice grid.
class Food5 final : public CookingLevelOf<Food5> {
public:
    TB_TYPE(Food5)
    static void declare(engine::ClassDecl<Food5>& d);

    static constexpr level::LevelValues kLevel{.bellEnd = {5.03f, 0, 0}};

    static constexpr int kToppings = 6;
    // Where the pizza comes to rest on the counter, in its parent's space.
    static constexpr float kPizzaRestX = -0.24f;
    static constexpr float kPizzaRestY = -0.87f;
    static constexpr float kPizzaInDelaySeconds = 1.0f;
    static constexpr float kPizzaInSeconds = 1.0f;
    static constexpr float kFirstButtonSeconds = 2.0f;
    static constexpr float kButtonIntervalSeconds = 0.3f;
    // Where each topping lands on the pizza, in the pizza's space; index = topping number.
    static constexpr std::array<engine::Vec3, kToppings + 1> kToppingPlaces = {{{0, 0, 0},
                                                                                {0.068f, 0.121f, 0},
                                                                                {0.102f, 0.155f, 0},
                                                                                {0.068f, 0.114f, 0},
                                                                                {0.061f, 0.141f, 0},
                                                                                {0.041f, 0.134f, 0},
                                                                                {0.064f, 0.127f, 0}}};
    static constexpr float kToppingJumpPower = 2.0f;
    static constexpr int kToppingJumps = 1;
    static constexpr float kToppingJumpSeconds = 1.0f;
    static constexpr float kSparkleDelaySeconds = 0.8f;
    static constexpr float kBeforeDragSeconds = 2.0f;
    static constexpr float kBakeSeconds = 5.0f;
    // The open door is drawn just below a held pizza once the baking is over.
    static constexpr int kOpenDoorSortOrder = 49;
    static constexpr float kTrayX = -0.24f;
    static constexpr float kTrayY = -0.96f;
    static constexpr float kTrayDelaySeconds = 1.0f;
    static constexpr float kTraySeconds = 1.0f;

    // Element k is the topping food button k adds; element 0 is never used.
    engine::Array<engine::ObjectRef> PizzaItem;
    engine::ObjectRef FoodBtnParent;
    engine::ObjectRef PizzaParent;
    // Declared by the level; nothing uses them.
    engine::ObjectRef PizzaParent2;
    engine::ObjectRef Oven;

    void start() override;

    engine::Routine StartEffect();
    void AddEffectandActiveFood(int no);
    engine::Routine SelectedFood(int no);
    engine::Routine PizzaItemSelected();
    void AddDragPizzaParent();
    void OvenStart();
    void OvenStop();
    std::optional<engine::ObjectRef> coinOrigin() const { return PizzaParent; }

private:
    // The topping the next food tap may put on; the others are ignored, so
    // each goes on once and in order, whatever a stray press sends.
    int m_nextTopping = 1;
};

}  // namespace game
