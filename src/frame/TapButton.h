#pragma once

#include <string>

#include "frame/Event.h"
#include "platform/audio/SoundClip.h"
#include "platform/render/Camera.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace game {

// The tap button through which every tap reaches the game. A touch (or the
// mouse) that goes down on the button's collider, with nothing else in front
// of it, starts a press: the button grows, sounds and shows its down sprite,
// and sends TouchDown to targetObject; a touch that ends on the button
// shrinks it back, shows the pressed sprite for pressedWaitTime seconds of
// real time and sends TouchUp. Both messages carry ObjectNumber as their one
// argument when it is not 0, and no argument when it is 0. A finger that
// slides off plays the up sound and sends nothing when it lifts there; sliding
// back on resumes the press. A press that turns into a scroll of what lies
// behind (engine::Input::pressScrolls) ends quietly, without a tap.
//
// A button that answers the back key (the device's back key, Escape on the
// desktop) takes it as a tap, with its press animation, sounds and both
// messages, when a finger could reach it: nothing covers its middle. The
// on-screen back buttons of the hall and the levels do.
//
// A button that dims when off (a switch that works once) shows its sprite
// greyed while it is disabled, so a spent switch no longer looks tappable.
//
// Each finger is followed by its id, so several buttons can be held at once;
// one button handles one press at a time. A disabled button starts no press,
// but one in progress runs to its end.
class TapButton final : public engine::BehaviourOf<TapButton> {
public:
    TB_TYPE(TapButton)
    static void declare(engine::ClassDecl<TapButton>& d);

    // How far a touch looks for the collider it starts a press on.
    static constexpr float kPressRayLength = 100000000.0f;
    // Another collider this much nearer than the button, or more, takes the touch.
    static constexpr float kNearerColliderMargin = 0.01f;
    // The depth of the box collider the button brings when it has none.
    static constexpr float kAddedColliderDepth = 0.2f;
    static constexpr int kNoSprite = -1;
    static constexpr int kMouseFinger = -1;

    engine::Ref<engine::Camera> viewCamera;
    int ObjectNumber = 0;
    std::string buttonDownSprite;
    std::string buttonUpSprite;
    std::string buttonPressedSprite;
    int buttonDownSpriteId = kNoSprite;
    int buttonUpSpriteId = kNoSprite;
    int buttonPressedSpriteId = kNoSprite;
    engine::SoundClip buttonDownSound;
    engine::SoundClip buttonUpSound;
    engine::SoundClip buttonPressedSound;
    engine::ObjectRef targetObject;
    std::string TouchDown;
    std::string TouchUp;
    // A completed tap.
    Event<TapButton, TapButton&> ButtonPressedEvent;
    // Every frame while the touch is held on the button.
    Event<TapButton, TapButton&> ButtonAutoFireEvent;
    // The touch went down on the button, or slid back onto it.
    Event<TapButton, TapButton&> ButtonDownEvent;
    // The touch slid off the button, or a tap completed.
    Event<TapButton, TapButton&> ButtonUpEvent;
    engine::Ref<engine::ToolkitSprite> sprite;
    bool buttonDown = false;
    // Exactly 1 switches the grow and shrink off.
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;
    bool answersBackKey = false;
    bool dimWhenOff = false;

    // How a button that dims when off shows while it is off.
    static engine::Color dimmed(engine::Color lit);
    // A finger on the middle of the collider would start a press: nothing covers it.
    bool reachable() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    void findViewCamera();
    void resolveSpriteIds();
    bool animated() const { return targetScale != 1.0f; }
    // The start of every press: grow, down sound and sprite, TouchDown.
    engine::Routine pressDown();
    // The end of a press that counts: shrink, pressed sound and sprite, TouchUp.
    engine::Routine completeTap();
    engine::Routine pressRoutine(int fingerId);
    engine::Routine backKeyTap();
    engine::Routine scaleRoutine(engine::Vec3 restScale, float fromFactor, float toFactor);
    // Where the finger (or the mouse) of a press is now; false once it has lifted.
    bool pointerOf(int fingerId, engine::Vec2& position) const;
    // Distance along the ray through a screen point to this button's collider.
    bool rayHitsCollider(engine::Vec2 screen, float maxDistance, float& distance) const;
    bool pressBeginsAt(engine::Vec2 screen) const;
    void playSound(const engine::SoundClip& clip);
    void showSprite(int id);
    void sendToTarget(const std::string& method);

    void setDimmed(bool dim);

    engine::RoutineHandle m_press;
    bool m_dimmed = false;
    engine::Color m_litColor;
    engine::Vec3 m_pressRestScale = engine::Vec3::one();
};

// Switches the tap button of a button object on or off.
inline void setTapEnabled(engine::Object& button, bool enabled) {
    button.getComponent<TapButton>()->setEnabled(enabled);
}
inline bool tapEnabled(const engine::Object& button) { return button.getComponent<TapButton>()->enabled(); }

}  // namespace game
