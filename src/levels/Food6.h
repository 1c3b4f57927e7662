#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The pasta level: water from the jug into the pan, the stove boils the
// pasta, the child carries it to the plate, picks a sauce and the bottle
// pours it. The pan and the plate are GlassTriger targets. Which step the
// level is at shows only in the scene: what carries a drag handle and
// whether the stove switch's tap button is on.
class Food6 final : public CookingLevelOf<Food6> {
public:
    TB_TYPE(Food6)
    static void declare(engine::ClassDecl<Food6>& d);

    static constexpr level::LevelValues kLevel{.choiceKey = prefkeys::LayerType,
                                               .firstHideIndex = 6,
                                               .gridButtonScale = 0.78757f,
                                               .afterHideSeconds = 0.3f,
                                               .bellEnd = {-4.61f, 0, 0}};

    // The jug and the pan jump in.
    static constexpr engine::Vec3 kJugStand = {-5.01f, -0.06f, 0};
    static constexpr engine::Vec3 kPanStand = {-0.14f, 0.89f, 0};
    static constexpr float kArrivalJumpPower = 1;
    static constexpr int kArrivalJumps = 1;
    static constexpr float kArrivalSeconds = 1;
    static constexpr float kJugDragDelaySeconds = 1;
    // The jug pours over the pan.
    static constexpr engine::Vec3 kJugPouringPlace = {-2, 1.45f, 0};
    static constexpr float kBeforeTiltSeconds = 0.5f;
    static constexpr float kJugTiltDegrees = -40;
    static constexpr float kTiltSeconds = 1;
    static constexpr float kTiltToStreamSeconds = 1;
    static constexpr float kStreamToWaterSeconds = 1;
    static constexpr float kWaterFillSeconds = 1;
    static constexpr float kWaterToStreamOffSeconds = 1.5f;
    static constexpr float kJugAwayX = -10.24f;
    static constexpr float kJugAwayY = 0.99f;
    static constexpr float kJugAwaySeconds = 1;
    // The raw pasta comes over the pan.
    static constexpr float kRawPastaX = -0.14f;
    static constexpr float kRawPastaY = 1.54f;
    static constexpr float kRawPastaInSeconds = 1;
    // The boiling.
    static constexpr float kBeforeCookingSeconds = 1;
    static constexpr float kCookedFadeSeconds = 9;
    static constexpr float kWaterBoilAwaySeconds = 5;
    static constexpr float kRawPastaSunkY = -8.7f;
    static constexpr float kRawPastaSinkSeconds = 9;
    static constexpr float kCookingToSwitchOffSeconds = 5;
    static constexpr float kSwitchOffToResetSeconds = 0.5f;
    // The plate slides in.
    static constexpr float kPlateX = 4.73f;
    static constexpr float kPlateY = -0.33f;
    static constexpr float kPlateInSeconds = 1;
    // The sauce bottle pours.
    static constexpr float kBeforeHideSeconds = 0.2f;
    static constexpr float kBottleShowDelaySeconds = 0.5f;
    static constexpr engine::Vec3 kBottlePouringPlace = {4.22f, 1.4f, 0};
    static constexpr float kBottleJumpPower = 1;
    static constexpr int kBottleJumps = 1;
    static constexpr float kBottleJumpSeconds = 1;
    static constexpr float kBottleUpsideDownDegrees = 180;
    static constexpr float kBottleTurnSeconds = 1;
    static constexpr float kTurnToStreamSeconds = 1;
    static constexpr float kStreamToSlideSeconds = 0.2f;
    static constexpr float kBottleSlideX = 5.3f;
    static constexpr float kBottleSlideY = 1.38f;
    static constexpr float kBottleSlideSeconds = 6;
    static constexpr float kSauceFadeSeconds = 10;
    static constexpr float kSaucePourSeconds = 7;
    static constexpr float kTurnBackToBellSeconds = 1;
    // While the sauce pours the pasta steams, twinkles and squashes happily
    // under it: the child has something to watch until the bell comes.
    static constexpr float kPastaSquashX = 1.05f;
    static constexpr float kPastaSquashY = 0.95f;
    static constexpr float kPastaSquashSeconds = 0.45f;
    static constexpr float kPastaSettleSeconds = 0.3f;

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
    // Over the plate while the sauce pours; either may be left empty.
    engine::ObjectRef SauceSteam;
    engine::ObjectRef SauceSparkles;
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
