#include "levels/Food5.h"

namespace game {

void Food5::declare(engine::ClassDecl<Food5>& d) {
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

// WIP: the level's steps are being written.
void Food5::start() { registerInstance(); }
engine::Routine Food5::StartEffect() { co_return; }
void Food5::AddEffectandActiveFood(int) {}
engine::Routine Food5::SelectedFood(int) { co_return; }
engine::Routine Food5::PizzaItemSelected() { co_return; }
void Food5::AddDragPizzaParent() {}
void Food5::OvenStart() {}
void Food5::OvenStop() {}

TB_REGISTER(Food5)

}  // namespace game
