#pragma once

#include <cmath>
#include <filesystem>

#include "platform/physics/Collider.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"

// What the shipped-scene checks of the levels ask of a scene's pictures and
// touch areas.
namespace levels_test {

inline bool pictureExists(const engine::Picture& p) {
    return !p.empty() &&
           std::filesystem::is_regular_file(std::filesystem::path(TB_CONTENT_DIR) / "art" / (p.name + ".svg"));
}

inline bool soundExists(const std::string& clip) {
    return !clip.empty() &&
           std::filesystem::is_regular_file(std::filesystem::path(TB_CONTENT_DIR) / "sounds" / (clip + ".json"));
}

// A world rectangle.
struct Area {
    float left, bottom, right, top;
    bool inside(engine::Vec2 min, engine::Vec2 max) const {
        return left >= min.x && right <= max.x && bottom >= min.y && top <= max.y;
    }
};

inline Area spriteArea(const engine::Object& o) {
    const engine::Sprite* sprite = o.findComponent<engine::Sprite>();
    const engine::Vec3 at = o.position(), scale = o.lossyScale();
    const float halfW = sprite ? sprite->size.x * std::fabs(scale.x) / 2 : 0;
    const float halfH = sprite ? sprite->size.y * std::fabs(scale.y) / 2 : 0;
    return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

inline Area colliderArea(const engine::Object& o) {
    const auto* box = o.findComponent<engine::BoxCollider>();
    if (!box) return spriteArea(o);
    const engine::Bounds b = box->worldBounds();
    return {b.min.x, b.min.y, b.max.x, b.max.y};
}

// Small hands: every touch area at least this wide and high (87 pixels at
// 1280 x 720), and none reaching into the bottom 5 % of the screen.
inline constexpr float kSmallestTouch = 1.25f;
inline constexpr float kLowestTouch = -4.5f;

inline bool fitsSmallHands(const Area& touch) {
    return touch.right - touch.left >= kSmallestTouch && touch.top - touch.bottom >= kSmallestTouch &&
           touch.bottom >= kLowestTouch;
}

}  // namespace levels_test
