/*
 * Grows its object on a press and sends the message if the finger lifts over its own collider. The
 * release reaches the button wherever the finger is, so the lift point is tested here.
 */
#include "platform/overlay/StageButton.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace engine {

void StageButton::declare(ClassDecl<StageButton>& d) {
    d.field("target", &StageButton::target)
        .field("message", &StageButton::message)
        .field("argument", &StageButton::argument)
        .field("pressSound", &StageButton::pressSound);
}

TB_REGISTER(StageButton)

void StageButton::awake() { m_restScale = object().localScale(); }

void StageButton::onPointerDown(const PointerEvent&) {
    // Worked out from the scale at awake, so repeated presses do not add up: a rest scale of 2
    // gives 2.3 each time.
    object().setLocalScale(m_restScale * kPressedScale);
    if (auto* source = object().findComponent<SoundSource>(); source && !pressSound.empty())
        source->playOneShot(pressSound);
}

void StageButton::onPointerUp(const PointerEvent& e) {
    object().setLocalScale(m_restScale);
    if (under(e)) target->sendMessage(message, argument);
}

// Tests this collider alone, so another one in front does not block the tap. Without a collider or
// a main camera the answer is no.
bool StageButton::under(const PointerEvent& e) const {
    const Collider* collider = object().findComponent<Collider>();
    const Camera* camera = engine().mainCamera();
    float distance = 0;
    return collider && camera && collider->raycast(camera->screenPointToRay(e.screenPosition), 1e8f, distance);
}

}  // namespace engine
