#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The shake level: the milk goes into the blender jug, the child picks a
// fruit and switches the blender on, then pours the shake into the glass,
// which jumps onto the tray. The jug (JugTriger) and the glass (GlassTriger)
// move it on through instance.
class Food2 : public CookingLevelOf<Food2> {
public:
    TB_TYPE(Food2)
    static void declare(engine::ClassDecl<Food2>& d);

    static constexpr level::LevelValues kLevel{.choiceKey = prefkeys::ShakeType, .firstHideIndex = 4};

    // Per fruit, index = fruit number - 1.
    engine::Array<engine::Picture> JugFruit;
    engine::Array<engine::Picture> GlassShake;
    engine::Array<engine::ObjectRef> MixAnim;
    engine::Array<engine::ObjectRef> ShakePar;
    engine::ObjectRef ObjGlassParent;
    engine::ObjectRef ObjJug;
    engine::ObjectRef ObjMilk;
    engine::ObjectRef _refFruit;
    engine::ObjectRef _refGlassShake;
    // The fruit chosen, from 1; 0 until then.
    int SelectFruitNo = 0;

    void start() override;
    void afterGridIntro() { JugFree(); }

    void JugAndMilk();
    void AddDgMilk();
    engine::Routine JugWrokingComplete();
    void JugFree();
    engine::Routine SelectFruit(int no);
    void JugIn();
    engine::Routine JugOn();
    void ResetJug();
    void AddDragJug();
    engine::Routine GlassWrokingComplete();
    void GlassJumpTray();
    void AddDragTeaBag();
    void AddDragReadyCup();
    std::optional<engine::ObjectRef> coinOrigin() const { return ObjGlassParent; }
};

}  // namespace game
