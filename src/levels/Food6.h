#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The pasta level: water from the jug into the pan, the stove boils the
// pasta, the child carries it to the plate, picks a sauce and the bottle
// pours it. The pan and the plate are GlassTriger targets.
class Food6 : public CookingLevelOf<Food6> {
public:
    TB_TYPE(Food6)
    static void declare(engine::ClassDecl<Food6>& d);

    static constexpr level::LevelValues kLevel{.choiceKey = prefkeys::LayerType,
                                               .firstHideIndex = 6,
                                               .gridButtonScale = 0.78757f,
                                               .afterHideSeconds = 0.3f,
                                               .bellEnd = {-4.61f, 0, 0}};

    engine::ObjectRef ObjJug;
    engine::ObjectRef ObjPan;
    engine::ObjectRef ObjPanWater;
    engine::ObjectRef FireAnim;
    engine::ObjectRef UnbakedPasta;
    engine::ObjectRef BakedPasta;
    engine::ObjectRef _refBottle;
    engine::ObjectRef _refPastaKetchup;
    // Indexed by the choice number; element 0 is never used.
    engine::Array<engine::Picture> Bottle;
    engine::Array<engine::Picture> PastaKatchup;
    engine::Array<engine::ObjectRef> BottlePar;
    // Declared by the level; nothing reads it.
    int SelectFruitNo = 0;

    void start() override;

    void JugAndSauspan();
    void AddDgJug();
    engine::Routine JugWorking();
    void PastaCome();
    void StoveBtnActive();
    engine::Routine StoveOn();
    void ResetStove();
    void AddDragBakedPasta();
    engine::Routine SelectedBottle(int no);
    std::optional<engine::ObjectRef> coinOrigin() const { return _refBottle; }
};

}  // namespace game
