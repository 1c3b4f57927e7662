#pragma once

#include "levels/CookingLevel.h"
#include "platform/scene/Array.h"

namespace game {

// The pizza level: six toppings go on in order, the pizza bakes in the oven
// and is carried to the tray. Both are GlassTriger targets; the pizza's tag
// tells them apart ("pizza" raw, "tray" baked). No choice grid.
class Food5 : public CookingLevelOf<Food5> {
public:
    TB_TYPE(Food5)
    static void declare(engine::ClassDecl<Food5>& d);

    static constexpr level::LevelValues kLevel{.bellEnd = {5.03f, 0, 0}};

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
};

}  // namespace game
