#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/GameArea.h"
#include "desktop/PictureLibrary.h"
#include "desktop/PictureShapes.h"
#include "desktop/TextPainter.h"
#include "desktop/TextureCache.h"
#include "desktop/ToastPainter.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
class Engine;
class Object;
class Sprite;
class FilledImage;
class TextLabel;
class ToolkitSprite;
class ParticleEmitter;
}  // namespace engine

namespace desktop {

// Draws a game's scene with an SDL renderer (a window's or an offscreen
// one): black bars, the main camera's background over the game area, then
// every drawable back to front through the camera's orthographic mapping.
// An overlay that has the screen (a house video, the grown-ups gate) is drawn
// the same way over it, its camera's background blended by its alpha; the
// toast that shows comes last. A picture that cannot be drawn shows as a
// magenta box.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path artDir,
                  const std::optional<std::filesystem::path>& fontFile);

    // The engine's screen size should be the area's size, as input uses it.
    void draw(engine::Engine& engine, const GameArea& area);

    // From the next draw on, one line of small white text on a dark band at
    // the top of the area, over the scene; empty: none.
    void setNotice(const std::string& text) { m_notice = text; }

    const PictureLibrary& pictures() const { return m_pictures; }

    // The surface the renderer draws into, when it is a software one: see-
    // through fills then blend into it directly, far quicker.
    void setSoftwareTarget(SDL_Surface* surface) { m_softwareTarget = surface; }

    static constexpr SDL_Color kMissingPicture = {255, 0, 255, 255};

private:
    // Where a rectangle lands in output pixels: its unit point (u, v) goes to
    // origin + u * across + v * up.
    struct Placement {
        engine::Vec2 origin, across, up;
    };

    // One engine's scene; over draws it on what is there, blending its background.
    void drawScene(engine::Engine& engine, bool over);
    engine::Vec2 toOutput(engine::Vec3 world) const;
    Placement place(const engine::Object& object, engine::Vec2 localMin, engine::Vec2 localSize) const;
    Placement placeTurned(engine::Vec3 centre, engine::Vec2 size, float radians) const;
    void clipTo(const std::optional<WorldRect>& clip);
    // Whether any of placement lies inside the clip rectangle.
    bool onScreen(const Placement& placement) const;

    void append(const Placement& placement, SDL_Color color, const std::vector<ShapePoint>& points);
    void appendTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits);
    void flush(SDL_Texture* texture);
    // An upright piece of an unturned picture, copied whole: far quicker than
    // triangles in the software renderer.
    void copyRect(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                  const ShapeRect& rect);
    // Blends only what is see-through.
    void fillRect(const SDL_FRect& target, SDL_Color color);
    // The texture (null: plain colour) in placement, cut to shape.
    void drawShape(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                   const PictureShape& shape);
    // A picture (or the magenta box) in placement, cut to shape.
    void drawPicture(const std::string& name, const Placement& placement, SDL_Color color, const PictureShape& shape);

    Placement placeCentred(const engine::Object& object, engine::Vec2 size) const;
    void drawWholePicture(const engine::Object& object, engine::Vec2 size, const std::string& picture,
                          engine::Color color, engine::Vec2 textureOffset, bool flipX);
    void drawSprite(const engine::Sprite& sprite);
    void drawToolkit(const engine::ToolkitSprite& sprite);
    void drawFilled(const engine::FilledImage& image);
    void drawText(const engine::TextLabel& label);
    void drawParticles(const engine::ParticleEmitter& emitter);
    void drawNotice();

    SDL_Renderer* m_renderer;
    TextureCache m_cache;
    PictureLibrary m_pictures;
    TextPainter m_text;
    ToastPainter m_toasts;
    DrawList m_list;
    PictureShape m_shape;
    std::vector<ShapePoint> m_points;
    std::vector<SDL_Vertex> m_vertices;
    std::string m_notice;

    // This frame's view.
    GameArea m_area;
    const engine::Camera* m_camera = nullptr;
    engine::Vec2 m_screen;
    std::optional<SDL_Rect> m_clip;
    SDL_Surface* m_softwareTarget = nullptr;
};

}  // namespace desktop
