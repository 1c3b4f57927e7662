/*
 * Scales the object as press feedback and, on release, casts a ray through the touch to decide
 * whether the player is told to leave.
 */
#include "platform/video/HouseVideoButton.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace engine {

void HouseVideoButton::declare(ClassDecl<HouseVideoButton>& d) {
    d.field("player", &HouseVideoButton::player).field("pressSound", &HouseVideoButton::pressSound);
}

TB_REGISTER(HouseVideoButton)

void HouseVideoButton::awake() { m_restScale = object().localScale(); }

void HouseVideoButton::onPointerDown(const PointerEvent&) {
    // Scaled from the size taken in awake, so repeated presses do not add up: a rest scale of 2
    // gives 2.3 each time.
    object().setLocalScale(m_restScale * kPressedScale);
    if (auto* source = object().findComponent<SoundSource>(); source && !pressSound.empty())
        source->playOneShot(pressSound);
}

void HouseVideoButton::onPointerUp(const PointerEvent& e) {
    object().setLocalScale(m_restScale);
    if (under(e)) player->leave();
}

// Without a collider or a main camera the answer is no.
bool HouseVideoButton::under(const PointerEvent& e) const {
    const Collider* collider = object().findComponent<Collider>();
    const Camera* camera = engine().mainCamera();
    float distance = 0;
    return collider && camera && collider->raycast(camera->screenPointToRay(e.screenPosition), 1e8f, distance);
}

}  // namespace engine
