#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ToolkitSprite.h"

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

// Calls visit with the item's component as what it is: a Sprite,
// ToolkitSprite, FilledImage, TextLabel or ParticleEmitter. Every backend
// draws through this one switch.
template <class Visit>
void visitDrawable(const Drawable& item, Visit&& visit) {
    switch (item.kind) {
        case Drawable::Kind::Sprite:
            visit(static_cast<const Sprite&>(*item.component));
            break;
        case Drawable::Kind::Toolkit:
            visit(static_cast<const ToolkitSprite&>(*item.component));
            break;
        case Drawable::Kind::Filled:
            visit(static_cast<const FilledImage&>(*item.component));
            break;
        case Drawable::Kind::Text:
            visit(static_cast<const TextLabel&>(*item.component));
            break;
        case Drawable::Kind::Particles:
            visit(static_cast<const ParticleEmitter&>(*item.component));
            break;
    }
}

// The picture file a drawable shows and where, for loading it ahead.
struct ShownPicture {
    const Object* object = nullptr;
    Vec2 size;
    const std::string* name = nullptr;
    // False for a sprite faded out entirely: it is not drawn.
    bool drawn = true;
};
// Nothing for text, particles and an image without a picture.
std::optional<ShownPicture> shownPicture(const Drawable& item);

}  // namespace engine
