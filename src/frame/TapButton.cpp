/*
 * Turns a finger, the mouse or the back key into a button press with scaling, sprites, sounds,
 * messages and events. update() looks for the start of a press and hands it to a routine, which
 * follows the pointer frame by frame until it lifts or begins to scroll. Hit tests cast a ray from
 * viewCamera to the object's collider, so start() finds or adds both before presses are read.
 * While buttonDown is set, update() starts no other press; m_press and m_pressRestScale let
 * onEnable() repair a press that was cut short.
 */
#include "frame/TapButton.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Sprite.h"
#include "platform/render/ToolkitCamera.h"
#include "platform/scene/Scene.h"

namespace game {

namespace {

// Points a field at a target found in code, keeping the field's name for reports.
template <class T>
void pointAt(engine::Ref<T>& field, T* target) {
    // A null target gives an empty id, yet the label stays.
    field = engine::Ref<T>(target ? target->id() : engine::Id{}, field.label());
}

}  // namespace

void TapButton::declare(engine::ClassDecl<TapButton>& d) {
    d.field("viewCamera", &TapButton::viewCamera)
        .field("ObjectNumber", &TapButton::ObjectNumber)
        .field("buttonDownSprite", &TapButton::buttonDownSprite)
        .field("buttonUpSprite", &TapButton::buttonUpSprite)
        .field("buttonPressedSprite", &TapButton::buttonPressedSprite)
        .field("buttonDownSpriteId", &TapButton::buttonDownSpriteId)
        .field("buttonUpSpriteId", &TapButton::buttonUpSpriteId)
        .field("buttonPressedSpriteId", &TapButton::buttonPressedSpriteId)
        .field("buttonDownSound", &TapButton::buttonDownSound)
        .field("buttonUpSound", &TapButton::buttonUpSound)
        .field("buttonPressedSound", &TapButton::buttonPressedSound)
        .field("targetObject", &TapButton::targetObject)
        .field("TouchDown", &TapButton::TouchDown)
        .field("TouchUp", &TapButton::TouchUp)
        .field("sprite", &TapButton::sprite)
        .field("buttonDown", &TapButton::buttonDown)
        .field("targetScale", &TapButton::targetScale)
        .field("scaleTime", &TapButton::scaleTime)
        .field("pressedWaitTime", &TapButton::pressedWaitTime)
        .field("answersBackKey", &TapButton::answersBackKey)
        .field("dimWhenOff", &TapButton::dimWhenOff);
}

engine::Color TapButton::dimmed(engine::Color lit) {
    // Greyed towards its own lightness and darker: plainly off, still the same switch.
    const float grey = 0.3f * lit.r + 0.59f * lit.g + 0.11f * lit.b;
    // Each channel moves 80 percent of the way to grey and is then cut to 70 percent. Pure red has
    // a grey of 0.3, so its red becomes (1 - 0.56) * 0.7 = 0.308 and its green and blue 0.24 * 0.7
    // = 0.168.
    const auto toward = [grey](float c) { return (c + (grey - c) * 0.8f) * 0.7f; };
    return {toward(lit.r), toward(lit.g), toward(lit.b), lit.a};
}

void TapButton::setDimmed(bool dim) {
    // Dimming twice would save the grey as the lit colour, so a repeated call must stop here.
    if (!dimWhenOff || dim == m_dimmed) return;
    auto* shown = object().findComponent<engine::Sprite>();
    // Without a sprite m_dimmed stays as it was, so a later call can still dim.
    if (!shown) return;
    m_dimmed = dim;
    if (dim) {
        m_litColor = shown->getColor();
        shown->setColor(dimmed(m_litColor));
    } else {
        shown->setColor(m_litColor);
    }
}

void TapButton::awake() {
    // Off from the start: the hooks below only see changes.
    if (!enabled()) setDimmed(true);
}

void TapButton::onDisable() {
    // Only a switched-off button dims, not one whose object is going away.
    if (!enabled()) setDimmed(true);
}

void TapButton::onEnable() {
    setDimmed(false);
    // Deactivating the object ends its routines: a press cut short that way must not leave the button
    // unpressable and enlarged once it is back.
    if (buttonDown && m_press && !routineRunning(m_press)) {
        buttonDown = false;
        // The scale may have been anywhere between rest and targetScale when the routine ended, so
        // the one saved at the press is put back.
        object().setLocalScale(m_pressRestScale);
        showSprite(buttonUpSpriteId);
        m_press = {};
    }
}

void TapButton::start() {
    // A camera set by the scene wins over the search.
    if (!viewCamera) findViewCamera();
    pointAt(sprite, object().findComponent<engine::ToolkitSprite>());
    if (sprite) resolveSpriteIds();

    if (!object().findComponent<engine::Collider>()) {
        auto& box = object().addComponent<engine::BoxCollider>();
        box.size.z = kAddedColliderDepth;
    }
    const bool hasSound = !buttonDownSound.empty() || !buttonPressedSound.empty() || !buttonUpSound.empty();
    if (hasSound && !object().findComponent<engine::SoundSource>())
        object().addComponent<engine::SoundSource>().playOnAwake = false;
}

void TapButton::findViewCamera() {
    // Climbs from the object itself, so the nearest camera among its ancestors is taken before the
    // toolkit camera, and the main camera comes last.
    for (engine::Object* at = &object(); at; at = at->parentPtr()) {
        if (auto* camera = at->findComponent<engine::Camera>()) {
            pointAt(viewCamera, camera);
            return;
        }
    }
    if (auto* toolkit = engine::ToolkitCamera::find(engine().scene())) {
        pointAt(viewCamera, toolkit);
        return;
    }
    pointAt(viewCamera, engine().mainCamera());
}

void TapButton::resolveSpriteIds() {
    const auto idOf = [this](const std::string& name) {
        // An empty name becomes kNoSprite, which showSprite() skips, leaving the current picture
        // in place.
        return name.empty() ? kNoSprite : sprite->getSpriteIdByName(name);
    };
    buttonDownSpriteId = idOf(buttonDownSprite);
    buttonUpSpriteId = idOf(buttonUpSprite);
    buttonPressedSpriteId = idOf(buttonPressedSprite);
}

void TapButton::update() {
    if (buttonDown) return;
    const engine::Input& input = engine().input();
    // The back key works only where a tap on the button's centre would, so a button covered by
    // something nearer does not answer it.
    if (answersBackKey && input.backKeyDown() && reachable()) {
        m_press = startRoutine(backKeyTap());
        return;
    }
    // When no touch begins on the button, control falls through to the mouse check below.
    if (input.multiTouchEnabled() && input.touchCount() > 0) {
        for (const engine::Touch& touch : input.touches()) {
            if (touch.phase == engine::TouchPhase::Began && pressBeginsAt(touch.position)) {
                m_press = startRoutine(pressRoutine(touch.fingerId));
                return;
            }
        }
    }
    if (input.mouseButtonDown() && pressBeginsAt(input.mousePosition()))
        m_press = startRoutine(pressRoutine(kMouseFinger));
}

// The distance is meaningful only when this returns true; a missing or inactive collider, or no
// camera, counts as a miss.
bool TapButton::rayHitsCollider(engine::Vec2 screen, float maxDistance, float& distance) const {
    const engine::Collider* collider = object().findComponent<engine::Collider>();
    const engine::Camera* camera = viewCamera.get();
    if (!collider || !collider->isActiveAndEnabled() || !camera) return false;
    return collider->raycast(camera->screenPointToRay(screen), maxDistance, distance);
}

bool TapButton::pressBeginsAt(engine::Vec2 screen) const {
    float distance = 0;
    if (!rayHitsCollider(screen, kPressRayLength, distance)) return false;
    const engine::Collider* mine = object().findComponent<engine::Collider>();
    // Any other collider nearer than this one by more than the margin blocks the press. Colliders
    // at about the same depth do not block each other, so one tap can press both.
    const auto hits = engine().physics().raycastAll(viewCamera->screenPointToRay(screen), kPressRayLength);
    return std::none_of(hits.begin(), hits.end(), [&](const engine::RaycastHit& hit) {
        return hit.collider != mine && hit.distance < distance - kNearerColliderMargin;
    });
}

// False means the pointer is gone: the mouse button is up, or the touch has ended, was cancelled
// or is no longer listed. The position is written only when the result is true.
bool TapButton::pointerOf(int fingerId, engine::Vec2& position) const {
    const engine::Input& input = engine().input();
    if (fingerId == kMouseFinger) {
        if (!input.mouseButton()) return false;
        position = input.mousePosition();
        return true;
    }
    for (const engine::Touch& touch : input.touches()) {
        if (touch.fingerId != fingerId) continue;
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) return false;
        position = touch.position;
        return true;
    }
    return false;
}

void TapButton::playSound(const engine::SoundClip& clip) {
    if (clip.empty()) return;
    if (auto* source = object().findComponent<engine::SoundSource>()) source->playOneShot(clip, 1.0f);
}

void TapButton::showSprite(int id) {
    if (id != kNoSprite) sprite->setSprite(id);
}

void TapButton::sendToTarget(const std::string& method) {
    // Zero stands for no argument, so a receiver can never be sent the number 0.
    if (ObjectNumber != 0)
        targetObject->sendMessage(method, ObjectNumber);
    else
        targetObject->sendMessage(method);
}

engine::Routine TapButton::pressDown() {
    // Set before the first wait, so that update() cannot start a second press while the button is
    // still growing. The rest scale is likewise saved before any scaling changes it.
    buttonDown = true;
    m_pressRestScale = object().localScale();
    if (animated()) co_await scaleRoutine(m_pressRestScale, 1, targetScale);
    playSound(buttonDownSound);
    showSprite(buttonDownSpriteId);
    // Sent whether or not a target is set: an empty target is the scene's error, reported by the engine.
    if (!TouchDown.empty()) sendToTarget(TouchDown);
    ButtonDownEvent.raise(*this);
}

// Runs once the press is known to be a tap. The button shrinks back first, then the target gets
// its message, and ButtonUpEvent comes before ButtonPressedEvent, so listeners see the release
// ahead of the tap.
engine::Routine TapButton::completeTap() {
    if (animated()) co_await scaleRoutine(m_pressRestScale, targetScale, 1);
    playSound(buttonPressedSound);
    showSprite(buttonPressedSpriteId);
    if (targetObject && !TouchUp.empty()) sendToTarget(TouchUp);
    ButtonUpEvent.raise(*this);
    ButtonPressedEvent.raise(*this);
    // The message or a listener above may have switched the object off; then the wait is skipped
    // and the up sprite is set at once.
    if (object().activeInHierarchy()) co_await engine::waitRealSeconds(pressedWaitTime);
    showSprite(buttonUpSpriteId);
}

engine::Routine TapButton::pressRoutine(int fingerId) {
    co_await pressDown();
    bool held = true;
    // This copy remains the scale of this press even if a second one, possible after a slide-off,
    // writes m_pressRestScale anew.
    const engine::Vec3 rest = m_pressRestScale;

    engine::Vec2 pointer;
    // A finger lifted while pressDown() was still scaling never enters the loop; held is still
    // true then, so a quick tap counts.
    while (pointerOf(fingerId, pointer)) {
        // A swipe that began here scrolls what lies behind: the button lets the finger go, as a slide-off does.
        if (engine().input().pressScrolls(fingerId)) {
            // If the finger had already slid off, the button has been released and must not raise
            // ButtonUpEvent a second time.
            if (held) {
                if (animated()) co_await scaleRoutine(rest, targetScale, 1);
                showSprite(buttonUpSpriteId);
                ButtonUpEvent.raise(*this);
                held = false;
            }
            break;
        }
        float distance = 0;
        // Only this button's own collider is tested here, at any distance. Something that moves in
        // front after the press began does not release it, though it would stop a new press.
        const bool over = rayHitsCollider(pointer, std::numeric_limits<float>::max(), distance);
        if (held && !over) {
            if (animated()) {
                co_await scaleRoutine(rest, targetScale, 1);
                // Kept as the game always had it: once shrunk after sliding off, the button takes a new
                // press (from another finger) while this one still follows its finger.
                buttonDown = false;
            }
            playSound(buttonUpSound);
            showSprite(buttonUpSpriteId);
            ButtonUpEvent.raise(*this);
            held = false;
        } else if (!held && over) {
            if (animated()) co_await scaleRoutine(rest, 1, targetScale);
            playSound(buttonDownSound);
            showSprite(buttonDownSpriteId);
            ButtonDownEvent.raise(*this);
            held = true;
        }
        // Raised once a frame for as long as the pointer stays on the button.
        if (held) ButtonAutoFireEvent.raise(*this);
        co_await engine::nextFrame();
    }

    // Lifting the finger off the button, or scrolling, leaves held false, so no tap follows.
    if (held) co_await completeTap();
    buttonDown = false;
}

// A key has no position to follow, so the press goes straight from down to tap and cannot slide
// off.
engine::Routine TapButton::backKeyTap() {
    co_await pressDown();
    co_await completeTap();
    buttonDown = false;
}

bool TapButton::reachable() const {
    const auto* box = object().findComponent<engine::Collider>();
    if (!box || !viewCamera) return false;
    const engine::Bounds bounds = box->worldBounds();
    // The midpoint of the box: bounds from x 2 to x 4 give 3. Its screen point then goes through
    // the same test as a finger.
    const engine::Vec3 centre = (bounds.min + bounds.max) * 0.5f;
    const engine::Vec3 screen = viewCamera->worldToScreenPoint(centre);
    return pressBeginsAt({screen.x, screen.y});
}

// Sizes are worked out from restScale, not from the current scale, so repeated presses do not add
// up. Halfway from 1 to 1.2 the factor is 1.1.
engine::Routine TapButton::scaleRoutine(engine::Vec3 restScale, float fromFactor, float toFactor) {
    const double start = engine().time().realTime;
    for (;;) {
        // Switched off meanwhile (a choice grid hiding its cards): its size is the switcher's now. Put back to
        // its size at the press, a card shrunk away would stand again over what comes next, tappable by nobody.
        if (!enabled()) co_return;
        const float elapsed = static_cast<float>(engine().time().realTime - start);
        // Checked before the division, so a scaleTime of 0 sets the final size at once and never
        // divides by zero.
        if (elapsed >= scaleTime) {
            object().setLocalScale(restScale * toFactor);
            co_return;
        }
        const float t = std::clamp(elapsed / scaleTime, 0.0f, 1.0f);
        object().setLocalScale(restScale * (fromFactor + (toFactor - fromFactor) * t));
        co_await engine::nextFrame();
    }
}

TB_REGISTER(TapButton)

}  // namespace game
