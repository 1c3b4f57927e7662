#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The tea level: the child picks a cup, switches the kettle on, pours, puts
// the tea bag in and carries the cup to the tray. The drop targets on the
// cup and the tray (Food1TrrigerStay, Food1Trrigerhiting) move it on through
// instance. Which step the level is at shows only in the scene: what can be
// dragged or tapped, and which of the cup's two targets is on. The kettle
// pours hot water ("tea"); the tea bag brews it: "brew", a tea-coloured layer
// over the water, fades in when the bag lands.
class Food1 final : public CookingLevelOf<Food1> {
public:
    TB_TYPE(Food1)
    static void declare(engine::ClassDecl<Food1>& d);

    static constexpr level::LevelValues kLevel{.choiceKey = prefkeys::CupType, .firstHideIndex = 5};

    static constexpr float kCupInSeconds = 1.0f;
    static constexpr engine::Vec3 kKettleStand = {4.32f, 0.71f, 0};
    static constexpr float kKettleInPower = 2.0f;
    static constexpr int kKettleInJumps = 2;
    static constexpr float kKettleInSeconds = 1.0f;
    static constexpr engine::Vec3 kSwitchPunch = {0, 0, 10};
    static constexpr float kSwitchPunchSeconds = 4.0f;
    static constexpr int kSwitchPunchVibrato = 3;
    static constexpr float kSwitchPunchElasticity = 1.0f;
    static constexpr float kBoilSeconds = 3.0f;
    static constexpr float kBeforeTiltSeconds = 1.0f;
    static constexpr float kPourDegrees = 30.0f;
    static constexpr float kTiltSeconds = 1.0f;
    static constexpr float kTiltToStreamSeconds = 0.4f;
    static constexpr float kPourSeconds = 4.0f;
    static constexpr float kAfterPourSeconds = 0.5f;
    static constexpr float kKettleAwayX = 30.0f;
    static constexpr float kKettleAwaySeconds = 1.0f;
    static constexpr float kReadyCupDelaySeconds = 1.0f;
    // Where the finished cup stands on the serving tray.
    static constexpr engine::Vec3 kServedCupPlace = {-4.4f, -0.09f, 0};

    engine::Array<engine::Picture> CupBottom;
    engine::Array<engine::Picture> CupUpper;
    engine::ObjectRef ObjCupParent;
    engine::ObjectRef ObjCattle;
    engine::ObjectRef ObjTeaBag;
    engine::ObjectRef ObjTeaBagCup;

    void start() override;

    engine::Routine SelectCup(int no);
    void CattleIn();
    void CattleOn();
    void ResetCattle();
    void AddDragCattle();
    engine::Routine CattleWorking();
    void TeaCupFull();
    void AddDragTeaBag();
    engine::Routine AddDragReadyCup();
};

}  // namespace game
