#include "levels/Food4.h"

namespace game {

void Food4::declare(engine::ClassDecl<Food4>& d) {
    d.field("AllMeatUnbaked", &Food4::AllMeatUnbaked)
        .field("AllMeatbaked", &Food4::AllMeatbaked)
        .field("_refMeat", &Food4::_refMeat)
        .field("_refBakedMeat", &Food4::_refBakedMeat)
        .field("CookingAnim", &Food4::CookingAnim)
        .field("ActiveFoodItem", &Food4::ActiveFoodItem)
        .method("SelectedMeat", &Food4::SelectedMeat)
        .method("StoveIn", &Food4::StoveIn)
        .method("StoveOn", &Food4::StoveOn)
        .method("ResetStove", &Food4::ResetStove)
        .method("AddDragBakedMeat", &Food4::AddDragBakedMeat);
    declareLevel(d);
}

// WIP: the level's steps are being written.
void Food4::start() { registerInstance(); }
engine::Routine Food4::SelectedMeat(int) { co_return; }
void Food4::StoveIn() {}
engine::Routine Food4::StoveOn() { co_return; }
void Food4::ResetStove() {}
void Food4::AddDragBakedMeat() {}

TB_REGISTER(Food4)

}  // namespace game
