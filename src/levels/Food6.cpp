#include "levels/Food6.h"

namespace game {

void Food6::declare(engine::ClassDecl<Food6>& d) {
    d.field("ObjJug", &Food6::ObjJug)
        .field("ObjPan", &Food6::ObjPan)
        .field("ObjPanWater", &Food6::ObjPanWater)
        .field("FireAnim", &Food6::FireAnim)
        .field("UnbakedPasta", &Food6::UnbakedPasta)
        .field("BakedPasta", &Food6::BakedPasta)
        .field("_refBottle", &Food6::_refBottle)
        .field("_refPastaKetchup", &Food6::_refPastaKetchup)
        .field("Bottle", &Food6::Bottle)
        .field("PastaKatchup", &Food6::PastaKatchup)
        .field("BottlePar", &Food6::BottlePar)
        .field("SelectFruitNo", &Food6::SelectFruitNo)
        .method("JugAndSauspan", &Food6::JugAndSauspan)
        .method("AddDgJug", &Food6::AddDgJug)
        .method("JugWorking", &Food6::JugWorking)
        .method("PastaCome", &Food6::PastaCome)
        .method("StoveBtnActive", &Food6::StoveBtnActive)
        .method("StoveOn", &Food6::StoveOn)
        .method("ResetStove", &Food6::ResetStove)
        .method("AddDragBakedPasta", &Food6::AddDragBakedPasta)
        .method("SelectedBottle", &Food6::SelectedBottle);
    declareLevel(d);
}

// WIP: the level's steps are being written.
void Food6::start() { registerInstance(); }
void Food6::JugAndSauspan() {}
void Food6::AddDgJug() {}
engine::Routine Food6::JugWorking() { co_return; }
void Food6::PastaCome() {}
void Food6::StoveBtnActive() {}
engine::Routine Food6::StoveOn() { co_return; }
void Food6::ResetStove() {}
void Food6::AddDragBakedPasta() {}
engine::Routine Food6::SelectedBottle(int) { co_return; }

TB_REGISTER(Food6)

}  // namespace game
