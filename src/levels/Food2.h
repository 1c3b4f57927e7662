#pragma once

#include "frame/PrefKeys.h"
#include "levels/CookingLevel.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace game {

// The shake level: the milk goes into the blender jug, the child picks a
// fruit and switches the blender on, then pours the shake into the glass,
// which jumps onto the tray. The jug (JugTriger) and the glass (GlassTriger)
// move it on through instance. Which step the level is at shows only in the
// scene: what can be dragged or tapped, and whether the jug still carries its
// JugTriger.
class Food2 final : public CookingLevelOf<Food2> {
public:
    TB_TYPE(Food2)
    static void declare(engine::ClassDecl<Food2>& d);

    static constexpr level::LevelValues kLevel{.choiceKey = prefkeys::ShakeType, .firstHideIndex = 4};

    // The jug and the milk jump in.
    static constexpr engine::Vec3 kJugStand = {-4.831f, 0.838f, 0};
    static constexpr engine::Vec3 kMilkStand = {2.449f, 0.917f, 0};
    static constexpr float kComeInPower = 1;
    static constexpr int kComeInJumps = 1;
    static constexpr float kComeInSeconds = 1;
    static constexpr float kMilkDraggableAfterSeconds = 2;
    // The milk pours.
    static constexpr float kBeforeMilkStreamSeconds = 1;
    static constexpr engine::Vec2 kMilkMaskEnd = {-4.814f, 5.17f};
    static constexpr float kMaskRiseDelaySeconds = 1;
    static constexpr float kMaskRiseSeconds = 5;
    static constexpr float kMilkStreamSeconds = 3;
    static constexpr float kUprightSeconds = 1;
    // Off to the right, the milk after pouring and the jug after the glass.
    static constexpr engine::Vec2 kAwayPlace = {9.82f, 0.917f};
    static constexpr float kAwaySeconds = 1;
    // The fruit shows in the jug.
    static constexpr float kAfterFruitSeconds = 0.5f;
    // The blender runs, then the glass comes in.
    static constexpr float kBlendSeconds = 4;
    static constexpr float kResetDelaySeconds = 0.5f;
    static constexpr engine::Vec2 kGlassStand = {0, -0.74f};
    static constexpr float kGlassInSeconds = 1;
    // The shake pours into the glass.
    static constexpr float kBeforeShakeStreamSeconds = 1;
    static constexpr engine::Vec2 kGlassMaskEnd = {-0.2f, 4.76f};
    static constexpr float kShakeStreamSeconds = 3;
    static constexpr float kBeforeBurstSeconds = 0.3f;
    // The glass on the tray.
    static constexpr engine::Vec3 kGlassOnTray = {4.99f, 0, 0};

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
    // Not reached by any step of the level; only scene wiring could call them.
    void AddDragTeaBag();
    void AddDragReadyCup();
    std::optional<engine::ObjectRef> coinOrigin() const { return ObjGlassParent; }

private:
    // The jug's touch area as the scene gave it, for the collider its drag
    // handle brings once JugFree has taken the first one.
    engine::Vec3 m_jugTouchSize = {1, 1, 1};
    engine::Vec3 m_jugTouchCentre;
};

}  // namespace game
