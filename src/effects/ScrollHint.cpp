/*
 * Each frame compares the view's scroll position with the end the arrow points to, and shows or
 * hides the arrow to match.
 */
#include "effects/ScrollHint.h"

#include "frame/TapButton.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"

namespace game {

void ScrollHint::declare(engine::ClassDecl<ScrollHint>& d) {
    d.field("view", &ScrollHint::view)
        .field("way", &ScrollHint::way)
        .field("stride", &ScrollHint::stride)
        .method("ScrollOn", &ScrollHint::ScrollOn);
}

bool ScrollHint::moreThatWay() const {
    if (!view->scrollingEnabled()) return false;
    const float at = view->normalizedPosition().x;
    // With the margin of 0.02, a right arrow shows below 0.98 and a left arrow above 0.02.
    return way > 0 ? at < 1 - kEndMargin : at > kEndMargin;
}

void ScrollHint::show(bool shown) {
    // Acts only on a change. m_shown begins true, so the arrow is expected to start out visible
    // and tappable.
    if (shown == m_shown) return;
    m_shown = shown;
    if (auto* sprite = object().findComponent<engine::Sprite>()) sprite->setVisible(shown);
    if (auto* tap = object().findComponent<TapButton>()) tap->setEnabled(shown);
}

void ScrollHint::update() {
    if (view) show(moreThatWay());
}

// With a stride of 6, way 1 glides the content by -6 and way -1 by 6.
void ScrollHint::ScrollOn() {
    // More to see on the right means the content goes left.
    view->glideBy({-static_cast<float>(way) * stride, 0});
}

TB_REGISTER(ScrollHint)

}  // namespace game
