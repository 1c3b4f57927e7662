#pragma once

#include <emscripten/html5.h>

#include "platform/core/Math.h"
#include "platform/input/FingerSlots.h"
#include "platform/render/GameArea.h"
#include "platform/services/FocusPause.h"

namespace engine {
class Engine;
}

namespace web {

// Where the canvas is on the page this frame, for turning event points into
// game screen points.
struct PageLayout {
    engine::Vec2 canvasPixels;  // the canvas's own pixels
    engine::Vec2 cssOrigin;     // its top left on the page, in CSS pixels
    float pixelRatio = 1;       // canvas pixels per CSS pixel
    engine::GameArea area;      // the game inside the canvas
    bool upright = false;       // the window is held upright
};

// The page's events as the engine's input: the left mouse button as the
// mouse, each finger as a touch with a small id, Escape and the browser's
// back as the back key; the page hidden, or held upright under the turn
// picture, pauses game time and sound until it shows again. Touches are
// taken from the browser, so no mouse events are made up from them. A press
// outside the game area (the bars beside or above it) goes nowhere; a
// pointer pressed in the game stays in it, its moves and release outside
// coming at the nearest point of the game's edge.
class PageInput {
public:
    explicit PageInput(engine::Engine& engine);
    void setLayout(const PageLayout& layout) { m_layout = layout; }
    // The turn picture covers the game (the window is upright) or not.
    void setCovered(bool covered);
    void backKey();

private:
    struct Point {
        engine::Vec2 screen;  // cut to the game area
        bool inside = false;
    };
    Point screenPoint(double clientX, double clientY) const;
    void updateAway();
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    engine::Engine& m_engine;
    PageLayout m_layout;
    engine::FingerSlots m_fingers;
    engine::FocusPause m_away;
    bool m_hidden = false;
    bool m_covered = false;
    bool m_mouseHeld = false;
};

}  // namespace web
