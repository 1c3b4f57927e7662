#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The meat level: the child picks a cut, switches the stove on, and carries
// the cooked meat to the plate, whose GlassTriger rings the bell.
class Food4 : public CookingLevelOf<Food4> {
public:
    TB_TYPE(Food4)
    static void declare(engine::ClassDecl<Food4>& d);

    static constexpr level::LevelValues kLevel{
        .choiceKey = prefkeys::MeatType, .firstHideIndex = 6, .bellEnd = {-3.7f, 0, 0}};

    // Indexed by the choice number; element 0 is never used.
    engine::Array<engine::Picture> AllMeatUnbaked;
    engine::Array<engine::Picture> AllMeatbaked;
    engine::ObjectRef _refMeat;
    engine::ObjectRef _refBakedMeat;
    engine::ObjectRef CookingAnim;
    // Declared by the level; nothing reads it.
    int ActiveFoodItem = 0;

    void start() override;

    engine::Routine SelectedMeat(int no);
    void StoveIn();
    engine::Routine StoveOn();
    void ResetStove();
    void AddDragBakedMeat();
    std::optional<engine::ObjectRef> coinOrigin() const { return _refBakedMeat; }
};

}  // namespace game
