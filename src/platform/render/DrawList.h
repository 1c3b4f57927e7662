#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Component;
class Object;
class Scene;

struct WorldRect {
    Vec2 min, max;
};

// One thing to draw, with the rectangle it must stay inside, if any.
struct Drawable {
    enum class Kind { Sprite, Filled, Text, Toolkit, Particles };
    Kind kind = Kind::Sprite;
    const Component* component = nullptr;
    int sortOrder = 0;
    std::optional<WorldRect> clip;
    // Its place in the scene walk: ties in sort order keep it.
    int sceneOrder = 0;
};

// What a frame draws, back to front: every visible renderer (enabled, on an
// object active in the hierarchy, with something to show: a cleared sprite
// shows nothing, a filled image without a picture a bar of its colour) by sort order,
// ties in scene order. What lies under a scroll view's content is clipped to
// the view's rectangle, and what lies under an object a sprite mask names to
// the mask's window.
class DrawList {
public:
    void collect(const Scene& scene);
    const std::vector<Drawable>& items() const { return m_items; }

private:
    void addViews(const Object& object);
    std::optional<WorldRect> clipOf(const Object& object) const;
    void add(const Component& component);

    std::vector<Drawable> m_items;
    std::vector<std::pair<const Object*, WorldRect>> m_views;  // clipped object, its rectangle
};

}  // namespace engine
