/*
 * Passes the browser's mouse, touch, key and visibility events on to the engine. The constructor
 * registers static handlers with this object as their user pointer, and each handler casts that
 * pointer back to reach the engine, so the object has to stay at one address while events arrive.
 * Mouse and touch positions are converted with the layout last given to setLayout, which therefore
 * has to follow the canvas as it moves or resizes. The value a handler returns tells the browser
 * whether the event was consumed.
 */
#include "web/PageInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace web {

namespace {
constexpr const char* kCanvas = "#game";
}  // namespace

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

// Page position to canvas pixels, then to the game's screen. With the canvas starting at 10 CSS
// pixels and a pixel ratio of 2, clientX 110 becomes canvas x (110 - 10) * 2 = 200.
engine::Vec2 PageInput::screenPoint(double clientX, double clientY) const {
    const float x = static_cast<float>(clientX - m_layout.cssOrigin.x) * m_layout.pixelRatio;
    const float y = static_cast<float>(clientY - m_layout.cssOrigin.y) * m_layout.pixelRatio;
    return m_layout.area.toScreenPoint(x, y);
}

int PageInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    engine::Input& input = page.m_engine.input();
    const engine::Vec2 p = page.screenPoint(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input.mouseMove(p);
        return false;
    }
    // Only button 0 counts; a press or release of another button is left to the browser.
    if (event->button != 0) return false;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        input.mouseDown(p);
    else
        input.mouseUp(p);
    // A press on the canvas selects nothing on the page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

int PageInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    engine::Input& input = page.m_engine.input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are merely resting on the screen. Without this test,
        // putting down a second finger would press the first one again.
        if (!touch.isChanged) continue;
        const engine::Vec2 p = page.screenPoint(touch.clientX, touch.clientY);
        const std::int64_t finger = touch.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.touchDown(page.m_fingers.add(finger), p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                // A negative id means the finger has no slot here, so its movement is ignored.
                if (const int id = page.m_fingers.idOf(finger); id >= 0) input.touchMove(id, p);
                break;
            // Lifting and cancelling both end the touch, told apart by the last argument. The slot
            // is dropped only after touchUp has used its id.
            default:
                if (const int id = page.m_fingers.idOf(finger); id >= 0) {
                    input.touchUp(id, p, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                    page.m_fingers.drop(finger);
                }
                break;
        }
    }
    // Taken: no scrolling, no zooming, and no mouse events made up from the touch.
    return true;
}

int PageInput::onKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    // Holding the key down gives one back press, not a stream of them; other keys stay with the
    // browser.
    if (event->repeat || std::strcmp(event->key, "Escape") != 0) return false;
    static_cast<PageInput*>(self)->m_engine.input().backKey();
    return true;
}

int PageInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    if (event->hidden)
        page.m_away.lose(page.m_engine);
    else
        page.m_away.regain(page.m_engine);
    return false;
}

}  // namespace web
