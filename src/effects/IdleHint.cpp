/*
 * Adds up real time without input and, whenever the sum reaches quietSeconds, wiggles what can be
 * used at that moment. The per-frame update clears the sum or feeds it, and at the limit hands
 * over to hint, which searches the scene afresh and then filters taps. Entries join taps through
 * offer, which looks up the hint behaviour in the thing's own scene, so a caller needs no
 * reference to it.
 */
#include "effects/IdleHint.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

// An object without a sprite counts as shown while it is active; a switched-off sprite rules its
// object out.
bool shows(const engine::Object& object) {
    const auto* sprite = object.findComponent<engine::Sprite>();
    return object.activeInHierarchy() && (!sprite || sprite->enabled());
}

}  // namespace

void IdleHint::declare(engine::ClassDecl<IdleHint>& d) {
    d.field("quietSeconds", &IdleHint::quietSeconds).field("taps", &IdleHint::taps);
}

void IdleHint::update() {
    const engine::Input& input = engine().input();
    // A held finger clears the sum every frame, so the quiet spell is counted from the lift.
    if (input.touchCount() > 0 || input.mouseButton() || input.mouseButtonUp() || input.backKeyDown()) {
        m_quiet = 0;
        return;
    }
    m_quiet += engine().time().unscaledDeltaTime;
    if (m_quiet < quietSeconds) return;
    m_quiet = 0;
    hint();
}

void IdleHint::offer(engine::Object& thing) {
    engine::Scene* scene = thing.scene();
    if (!scene) return;
    scene->forEachObject([&](engine::Object& o) {
        IdleHint* idle = o.findComponent<IdleHint>();
        if (!idle) return;
        std::vector<engine::ObjectRef>& listed = idle->taps.items();
        // A thing offered again stays listed once; each extra entry would add another punch to the
        // same object.
        if (std::none_of(listed.begin(), listed.end(), [&](const engine::ObjectRef& r) { return r.get() == &thing; }))
            listed.push_back(engine::ObjectRef(&thing));
    });
}

bool IdleHint::onScreen(const engine::Object& object) const {
    const engine::Camera* camera = engine().mainCamera();
    if (!camera) return false;
    // Only the object's position is tested, not the extent of its picture.
    const engine::Vec3 at = camera->worldToScreenPoint(object.position());
    const engine::Vec2 screen = engine().screenSize();
    return at.x >= 0 && at.x <= screen.x && at.y >= 0 && at.y <= screen.y;
}

void IdleHint::hint() {
    std::vector<engine::Object*> usable;
    engine().scene().forEachObject([&](engine::Object& o) {
        const dg* handle = o.findComponent<dg>();
        if (handle && handle->enabled() && !handle->leaving() && shows(o) && onScreen(o)) usable.push_back(&o);
    });
    for (const engine::ObjectRef& button : taps.items()) {
        engine::Object* o = button.get();
        // An entry whose object is gone gives null and is passed over.
        const auto* tap = o ? o->findComponent<TapButton>() : nullptr;
        if (tap && tap->enabled() && !tap->buttonDown && shows(*o) && onScreen(*o) && tap->reachable())
            usable.push_back(o);
    }
    if (usable.empty()) return;
    std::string names;
    for (engine::Object* o : usable) {
        engine().tweens().punchRotation(*o, {0, 0, kWiggleDegrees}, kWiggleSeconds, 4, 0.6f);
        names += (names.empty() ? "" : ", ") + o->path();
    }
    engine::debugLog().write("hint: " + names);
}

TB_REGISTER(IdleHint)

}  // namespace game
