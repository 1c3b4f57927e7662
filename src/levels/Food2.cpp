#include "levels/Food2.h"

namespace game {

void Food2::declare(engine::ClassDecl<Food2>& d) {
    d.field("JugFruit", &Food2::JugFruit)
        .field("GlassShake", &Food2::GlassShake)
        .field("MixAnim", &Food2::MixAnim)
        .field("ShakePar", &Food2::ShakePar)
        .field("ObjGlassParent", &Food2::ObjGlassParent)
        .field("ObjJug", &Food2::ObjJug)
        .field("ObjMilk", &Food2::ObjMilk)
        .field("_refFruit", &Food2::_refFruit)
        .field("_refGlassShake", &Food2::_refGlassShake)
        .field("SelectFruitNo", &Food2::SelectFruitNo)
        .method("JugAndMilk", &Food2::JugAndMilk)
        .method("AddDgMilk", &Food2::AddDgMilk)
        .method("JugWrokingComplete", &Food2::JugWrokingComplete)
        .method("JugFree", &Food2::JugFree)
        .method("SelectFruit", &Food2::SelectFruit)
        .method("JugIn", &Food2::JugIn)
        .method("JugOn", &Food2::JugOn)
        .method("ResetJug", &Food2::ResetJug)
        .method("AddDragJug", &Food2::AddDragJug)
        .method("GlassWrokingComplete", &Food2::GlassWrokingComplete)
        .method("GlassJumpTray", &Food2::GlassJumpTray)
        .method("AddDragTeaBag", &Food2::AddDragTeaBag)
        .method("AddDragReadyCup", &Food2::AddDragReadyCup);
    declareLevel(d);
}

// WIP: the level's steps are being written.
void Food2::start() { registerInstance(); }
void Food2::JugAndMilk() {}
void Food2::AddDgMilk() {}
engine::Routine Food2::JugWrokingComplete() { co_return; }
void Food2::JugFree() {}
engine::Routine Food2::SelectFruit(int) { co_return; }
void Food2::JugIn() {}
engine::Routine Food2::JugOn() { co_return; }
void Food2::ResetJug() {}
void Food2::AddDragJug() {}
engine::Routine Food2::GlassWrokingComplete() { co_return; }
void Food2::GlassJumpTray() {}
void Food2::AddDragTeaBag() {}
void Food2::AddDragReadyCup() {}

TB_REGISTER(Food2)

}  // namespace game
