#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The meat level: the child picks a cut, switches the stove on, and carries
// the cooked meat to the plate, whose GlassTriger rings the bell.
class Food4 final : public CookingLevelOf<Food4> {
public:
    TB_TYPE(Food4)
    static void declare(engine::ClassDecl<Food4>& d);

    static constexpr level::LevelValues kLevel{
        .choiceKey = prefkeys::MeatType, .firstHideIndex = 6, .bellEnd = {-3.7f, 0, 0}};

    static constexpr float kMeatShowDelaySeconds = 0.2f;
    // The raw cut in the pan.
    static constexpr engine::Vec3 kMeatInPan = {-0.3f, 0.066f, 0};
    static constexpr float kMeatJumpPower = 1.0f;
    static constexpr float kMeatJumpSeconds = 1.0f;
    static constexpr float kBeforeGridAwaySeconds = 0.1f;
    // Frying: the raw picture fades into the cooked one.
    static constexpr float kBeforeFadeSeconds = 0.5f;
    static constexpr float kFadeSeconds = 4.0f;
    static constexpr float kSwitchOffSeconds = 0.5f;
    // The plate slides in under where the meat goes.
    static constexpr engine::Vec3 kPlatePlace = {4.78f, -0.34f, 0};
    static constexpr float kPlateInSeconds = 1.0f;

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
