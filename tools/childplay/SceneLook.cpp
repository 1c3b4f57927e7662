/*
 * Answers what a finger could reach at this moment by walking the scene afresh on each call. The
 * list functions share one walk and differ only in the test they hand it. Nothing is cached: a
 * list holds plain object pointers and the middles as they were at the call, so it goes stale once
 * the game moves on.
 */
#include "childplay/SceneLook.h"

#include "effects/SimpleScale.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace childplay {

namespace {

// About half a finger at 1280 x 720: a point closer to the edge is not one a child aims at.
constexpr float kEdgePixels = 20;

engine::Collider* liveCollider(engine::Object& object) {
    auto* collider = object.findComponent<engine::Collider>();
    return collider && collider->isActiveAndEnabled() ? collider : nullptr;
}

// The middle is looked up after keep, so an object that passes keep without a live collider is
// still left out. The draggable and tappable tests rely on this, as they never look at the
// collider themselves.
template <class Keep>
std::vector<Seen> seenWhere(engine::Engine& eng, Keep keep) {
    std::vector<Seen> seen;
    eng.scene().forEachObject([&](engine::Object& object) {
        if (!object.activeInHierarchy() || !keep(object)) return;
        if (const auto at = middleOf(object); at && onScreen(eng, *at)) seen.push_back({&object, *at});
    });
    return seen;
}

}  // namespace

void screenWorldBox(engine::Engine& eng, engine::Vec2& min, engine::Vec2& max) {
    const engine::Camera* camera = eng.mainCamera();
    if (!camera) {
        // Without a camera the box shrinks to the origin; onScreen then answers false, so the
        // lists come out empty.
        min = max = {0, 0};
        return;
    }
    min = camera->worldMin();
    max = camera->worldMax();
}

bool onScreen(engine::Engine& eng, engine::Vec2 world) {
    const engine::Camera* camera = eng.mainCamera();
    if (!camera) return false;
    const engine::Vec3 p = camera->worldToScreenPoint({world.x, world.y, 0});
    const engine::Vec2 size = eng.screenSize();
    // The limits themselves count as inside: at 1280 x 720, x runs from 20 to 1260 and y from 20
    // to 700.
    return p.x >= kEdgePixels && p.y >= kEdgePixels && p.x <= size.x - kEdgePixels && p.y <= size.y - kEdgePixels;
}

std::optional<engine::Vec2> middleOf(engine::Object& object) {
    const engine::Collider* collider = liveCollider(object);
    if (!collider) return std::nullopt;
    const engine::Bounds b = collider->worldBounds();
    return engine::Vec2{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
}

std::vector<Seen> visibleColliders(engine::Engine& eng) {
    return seenWhere(eng, [](engine::Object& o) { return liveCollider(o) != nullptr; });
}

std::vector<Seen> visibleDropTargets(engine::Engine& eng) {
    return seenWhere(eng, [](engine::Object& o) {
        const engine::Collider* collider = liveCollider(o);
        return collider && collider->isTrigger;
    });
}

std::vector<Seen> draggables(engine::Engine& eng) {
    return seenWhere(eng, [](engine::Object& o) {
        const auto* handle = o.findComponent<game::dg>();
        return handle && handle->isActiveAndEnabled();
    });
}

std::vector<Seen> tappables(engine::Engine& eng, bool withBack) {
    return seenWhere(eng, [withBack](engine::Object& o) {
        const auto* button = o.findComponent<game::TapButton>();
        return button && button->isActiveAndEnabled() && (withBack || !button->answersBackKey);
    });
}

// Climbs from the object itself up to the root, so anything below BellParent counts too.
bool isBell(const engine::Object& object) {
    for (const engine::Object* at = &object; at; at = at->parentPtr())
        if (at->name() == "BellParent") return true;
    return false;
}

// The component's presence alone decides; whether it is enabled is not asked.
bool offered(const engine::Object& object) { return object.findComponent<game::SimpleScale>() != nullptr; }

}  // namespace childplay
