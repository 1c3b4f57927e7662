/*
 * Turns a scene into a sorted list of things to draw. One walk over the active objects gathers
 * both the drawables and the rectangles that clip them; only then are the clips assigned and the
 * items sorted. The lists hold plain pointers into the scene, so they are good only while those
 * objects and components live.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <type_traits>

#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"

namespace engine {

namespace {

WorldRect overlap(WorldRect a, WorldRect b) {
    WorldRect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    // An empty overlap stays empty rather than turning inside out.
    r.max.x = std::max(r.max.x, r.min.x);
    // For x ranges 0..2 and 5..6 the raw result is 5..2; raising max to 5 leaves a width of zero.
    r.max.y = std::max(r.max.y, r.min.y);
    return r;
}

}  // namespace

void DrawList::addViews(const Object& object) {
    // Not findComponents: its list would come from the heap every frame.
    for (const auto& component : object.components()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(component.get())) {
            const Object* content = view->content.get();
            if (!content || !view->isActiveAndEnabled()) continue;
            const Vec3 centre = object.position();
            const Vec2 half = {view->viewSize.x / 2, view->viewSize.y / 2};
            // The rectangle is upright and in world units: only the object's position enters it,
            // not its scale or rotation.
            m_views.push_back(
                {content, {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}}});
        } else if (const auto* mask = dynamic_cast<const SpriteMask*>(component.get())) {
            if (!mask->isActiveAndEnabled()) continue;
            WorldRect window;
            mask->window(window.min, window.max);
            for (const ObjectRef& masked : mask->masked)
                if (masked) m_views.push_back({masked.get(), window});
        }
    }
}

// Walks from the object up through its parents, so a listed object is clipped along with all that
// lies below it. Several matches, from nested views or a view inside a mask, narrow the result to
// their common part. Without a match there is no clip.
std::optional<WorldRect> DrawList::clipOf(const Object& object) const {
    if (m_views.empty()) return std::nullopt;
    std::optional<WorldRect> clip;
    for (const Object* at = &object; at; at = at->parentPtr())
        for (const auto& [content, rect] : m_views)
            if (content == at) clip = clip ? overlap(*clip, rect) : rect;
    return clip;
}

// The Kind stored here must match the class just tested, because visitDrawable casts on it without
// checking.
void DrawList::add(const Component& component) {
    using Kind = Drawable::Kind;
    if (!component.isActiveAndEnabled()) return;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&component)) {
        if (!sprite->cleared()) m_items.push_back({Kind::Sprite, sprite, sprite->sortOrder, std::nullopt});
    } else if (const auto* filled = dynamic_cast<const FilledImage*>(&component)) {
        // Without a picture it is a plain bar of its colour.
        if (filled->fillAmount > 0) m_items.push_back({Kind::Filled, filled, filled->sortOrder, std::nullopt});
    } else if (const auto* label = dynamic_cast<const TextLabel*>(&component)) {
        if (!label->text().empty()) m_items.push_back({Kind::Text, label, label->sortOrder, std::nullopt});
    } else if (const auto* toolkit = dynamic_cast<const ToolkitSprite*>(&component)) {
        if (!toolkit->picture().empty()) m_items.push_back({Kind::Toolkit, toolkit, toolkit->sortOrder, std::nullopt});
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&component)) {
        if (!emitter->particles().empty())
            m_items.push_back({Kind::Particles, emitter, emitter->sortOrder, std::nullopt});
    }
}

void DrawList::collect(const Scene& scene) {
    // Clearing keeps the vectors' capacity, so later frames can reuse the storage.
    m_items.clear();
    m_views.clear();
    // One walk; a view only shows on active objects, like everything drawn.
    scene.forEachObject([this](Object& object) {
        if (!object.activeInHierarchy()) return;
        addViews(object);
        for (const auto& component : object.components()) add(*component);
    });
    // A clip needs every view, so the clips are set once all are known.
    if (!m_views.empty())
        for (Drawable& item : m_items) item.clip = clipOf(item.component->object());
    // Not stable_sort: that one takes a buffer from the heap every frame.
    for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i].sceneOrder = static_cast<int>(i);
    // No two items share a sceneOrder, so the comparison never ties and an unstable sort still has
    // just one possible result. Sort orders 1, 0, 1 in scene order come out as the second, first
    // and third item.
    std::sort(m_items.begin(), m_items.end(), [](const Drawable& a, const Drawable& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sceneOrder < b.sceneOrder;
    });
}

// Text and particles match no branch and leave the result empty. The returned name points into the
// component itself, so it must not be kept beyond the component's life.
std::optional<ShownPicture> shownPicture(const Drawable& item) {
    std::optional<ShownPicture> shown;
    visitDrawable(item, [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Sprite>)
            shown = ShownPicture{&c.object(), c.size, &c.picture.name, c.color.a > 0};
        else if constexpr (std::is_same_v<T, ToolkitSprite>)
            shown = ShownPicture{&c.object(), c.size, &c.picture().name, c.color.a > 0};
        else if constexpr (std::is_same_v<T, FilledImage>)
            shown = ShownPicture{&c.object(), c.size, &c.picture.name, true};
    });
    if (shown && shown->name->empty()) shown.reset();
    return shown;
}

}  // namespace engine
