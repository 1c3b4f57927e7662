#pragma once

#include <array>

#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The burger level: six food buttons, tapped strictly in order, each fly
// their layer onto the burger; when the top has landed the burger steps
// aside and the child picks a sauce bottle, which jumps beside it, and the
// bell comes. Every step is a tap; the bottle chosen is kept nowhere.
class Food3 final : public CookingLevelOf<Food3> {
public:
    TB_TYPE(Food3)
    static void declare(engine::ClassDecl<Food3>& d);

    static constexpr level::LevelValues kLevel{.firstHideIndex = 6, .bellWaitSeconds = 2, .logsSceneComplete = true};

    static constexpr int kLayers = 6;
    static constexpr float kBurgerInDelaySeconds = 1.0f;
    static constexpr float kBurgerInSeconds = 1.0f;
    // The food buttons grow in one after the other.
    static constexpr float kButtonIntervalSeconds = 0.3f;
    // Where each layer lands, by its number (index 0 unused); the top drops
    // in with a bounce instead of jumping.
    static constexpr std::array<engine::Vec3, kLayers + 1> kLayerPlace = {{{0, 0, 0},
                                                                           {-0.2f, -0.06960014f, 0},
                                                                           {-0.168f, -0.01200014f, 0},
                                                                           {-0.168f, 0.05359986f, 0},
                                                                           {-0.136f, 0.1015999f, 0},
                                                                           {-0.1328f, 0.2007999f, 0},
                                                                           {-0.17f, 0.46f, 0}}};
    static constexpr float kLayerJumpPower = 2.0f;
    static constexpr float kLayerFlightSeconds = 1.0f;
    static constexpr float kBurstDelaySeconds = 0.8f;
    // The finished burger steps aside and settles.
    static constexpr engine::Vec3 kBurgerAside = {4.71f, 0, 0};
    static constexpr float kBurgerAsidePower = 1.0f;
    static constexpr float kBurgerAsideSeconds = 1.0f;
    static constexpr float kBeforeSettleSeconds = 0.2f;
    static constexpr float kSettleSeconds = 1.0f;
    // The sauce bottle chosen, beside the burger.
    static constexpr float kBottleShowDelaySeconds = 0.2f;
    static constexpr engine::Vec3 kBottleBesideBurger = {5.44f, -0.27f, 0};
    static constexpr float kBottleJumpPower = 1.0f;
    static constexpr float kBottleJumpSeconds = 1.0f;
    static constexpr float kBeforeGridAwaySeconds = 0.5f;

    // Element k is the layer food button k adds, 6 the top; element 0 is never used.
    engine::Array<engine::ObjectRef> BurgrItem;
    // Element k is shown for bottle choice k; element 0 is never shown.
    engine::Array<engine::Picture> Bottle;
    engine::ObjectRef _refBottle;
    engine::ObjectRef FoodBtnParent;
    engine::ObjectRef BurgrParent;
    // Declared by the level; nothing reads it.
    int ActiveFoodItem = 0;

    void start() override;

    engine::Routine StartEffect();
    void AddEffectandActiveFood(int no);
    engine::Routine SelectedFood(int no);
    engine::Routine BurgrComplete();
    engine::Routine SelectedBottle(int no);
    std::optional<engine::ObjectRef> coinOrigin() const { return BurgrParent; }
};

}  // namespace game
