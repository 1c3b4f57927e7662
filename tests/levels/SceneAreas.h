#pragma once

#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"

namespace levels_test {

// A world rectangle.
struct Area {
    float left, bottom, right, top;
    bool inside(engine::Vec2 min, engine::Vec2 max) const {
        return left >= min.x && right <= max.x && bottom >= min.y && top <= max.y;
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    bool overlaps(const Area& o) const {
        return left <= o.right && right >= o.left && bottom <= o.top && top >= o.bottom;
    }
};

// Where an object's picture lies in the world (nothing without a sprite).
inline Area spriteArea(const engine::Object& o) {
    const engine::Sprite* sprite = o.findComponent<engine::Sprite>();
    const engine::Vec3 at = o.position(), scale = o.lossyScale();
    const float halfW = sprite ? sprite->size.x * std::fabs(scale.x) / 2 : 0;
    const float halfH = sprite ? sprite->size.y * std::fabs(scale.y) / 2 : 0;
    return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

// Where a finger reaches the object: its box collider, else its picture.
inline Area colliderArea(const engine::Object& o) {
    const auto* box = o.findComponent<engine::BoxCollider>();
    if (!box) return spriteArea(o);
    const engine::Bounds b = box->worldBounds();
    return {b.min.x, b.min.y, b.max.x, b.max.y};
}

// Whether the box colliders of two objects overlap (a drop would start).
inline bool collidersTouch(const engine::Object& a, const engine::Object& b) {
    return a.findComponent<engine::BoxCollider>()->worldBounds().overlaps(
        b.findComponent<engine::BoxCollider>()->worldBounds());
}

}  // namespace levels_test
