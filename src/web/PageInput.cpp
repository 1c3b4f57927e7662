/*
 * Turns the browser's mouse, touch, key and visibility events into calls on the engine's input and
 * focus pause. The constructor gives the browser this object as user data, and each static handler
 * casts it back. Pointer positions go through screenPoint, which uses the layout last passed to
 * setLayout, so a stale layout puts presses in the wrong place. The hidden and covered flags are
 * kept apart and joined in updateAway.
 */
#include "web/PageInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace web {

namespace {
constexpr const char* kCanvas = "#game";
}  // namespace

// The browser keeps the raw pointer, so this object must stay at its address for as long as events
// can come.
PageInput::PageInput(engine::Engine& engine) : m_engine(engine) {
    emscripten_set_mousedown_callback(kCanvas, this, true, &PageInput::onMouse);
    // Released or moved anywhere on the page: a drag may leave the canvas.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &PageInput::onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &PageInput::onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, true, &PageInput::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &PageInput::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &PageInput::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &PageInput::onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &PageInput::onKey);
    emscripten_set_visibilitychange_callback(this, true, &PageInput::onVisibility);
}

// With cssOrigin.x at 100 and pixelRatio 2, a clientX of 150 becomes canvas x 100, which the area
// then maps to the game's screen. The point is inside when clamping changed nothing, so the edges
// themselves count as inside.
PageInput::Point PageInput::screenPoint(double clientX, double clientY) const {
    const float x = static_cast<float>(clientX - m_layout.cssOrigin.x) * m_layout.pixelRatio;
    const float y = static_cast<float>(clientY - m_layout.cssOrigin.y) * m_layout.pixelRatio;
    const engine::Vec2 p = m_layout.area.toScreenPoint(x, y);
    const engine::Vec2 size = m_layout.area.size();
    const engine::Vec2 cut = {std::clamp(p.x, 0.0f, size.x), std::clamp(p.y, 0.0f, size.y)};
    return {cut, cut.x == p.x && cut.y == p.y};
}

int PageInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    engine::Input& input = page.m_engine.input();
    const Point p = page.screenPoint(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (p.inside || page.m_mouseHeld) input.mouseMove(p.screen);
        return false;
    }
    if (event->button != 0) return false;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (!p.inside) return false;
        page.m_mouseHeld = true;
        input.mouseDown(p.screen);
        // A press on the game selects nothing on the page.
        return true;
    }
    // A release counts only when its press began in the game; one begun on the bars or elsewhere
    // on the page ends here.
    if (!page.m_mouseHeld) return false;
    page.m_mouseHeld = false;
    input.mouseUp(p.screen);
    return false;
}

int PageInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    engine::Input& input = page.m_engine.input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that are merely still down; only those that changed belong
        // to this event type.
        if (!touch.isChanged) continue;
        const Point p = page.screenPoint(touch.clientX, touch.clientY);
        const std::int64_t finger = touch.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                // A finger that lands outside is never added, so the id checks below drop its
                // later moves and its end.
                if (p.inside) input.touchDown(page.m_fingers.add(finger), p.screen);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (const int id = page.m_fingers.idOf(finger); id >= 0) input.touchMove(id, p.screen);
                break;
            default:
                if (const int id = page.m_fingers.idOf(finger); id >= 0) {
                    // End and cancel both release the finger; only the last argument tells them
                    // apart.
                    input.touchUp(id, p.screen, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                    page.m_fingers.drop(finger);
                }
                break;
        }
    }
    // Taken: no scrolling, no zooming, and no mouse events made up from the touch.
    return true;
}

int PageInput::onKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    if (event->repeat || std::strcmp(event->key, "Escape") != 0) return false;
    static_cast<PageInput*>(self)->backKey();
    return true;
}

void PageInput::backKey() { m_engine.input().backKey(); }

void PageInput::setCovered(bool covered) {
    if (covered == m_covered) return;
    m_covered = covered;
    updateAway();
}

// Either flag alone keeps the game away: a page shown again while still covered leads to lose once
// more, not to regain.
void PageInput::updateAway() {
    if (m_hidden || m_covered)
        m_away.lose(m_engine);
    else
        m_away.regain(m_engine);
}

int PageInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    page.m_hidden = event->hidden != 0;
    page.updateAway();
    return false;
}

}  // namespace web
