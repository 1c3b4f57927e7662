#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/PictureLibrary.h"
#include "desktop/SurfaceBlend.h"
#include "desktop/TextPainter.h"
#include "desktop/TextureCache.h"
#include "desktop/ToastPainter.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/GameArea.h"
#include "platform/render/LabelLayout.h"
#include "platform/render/OutputView.h"
#include "platform/render/ParticleArea.h"
#include "platform/render/PictureShapes.h"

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
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, const FontFiles& fonts);

    // The engine's screen size should be the area's size, as input uses it.
    void draw(engine::Engine& engine, const engine::GameArea& area);

    // From the next draw on, one line of small white text on a dark band at
    // the top of the area, over the scene; empty: none.
    void setNotice(const std::string& text) { m_notice = text; }
    static int noticePixels(float areaHeight);

    const PictureLibrary& pictures() const { return m_pictures; }
    // How a label of engine's scene is laid into its box in the area last
    // drawn, and the painter of its lines: for tests of the fit.
    const engine::FittedText& labelFit(const engine::TextLabel& label, engine::Engine& engine);
    TextPainter& text() { return m_text; }
    // Waits for the rasters being made on the side: the next draw has them.
    void finishRasters() { m_pictures.finishRasters(); }
    // Textures kept for pictures and text: for tests.
    std::size_t cachedTextures() const { return m_cache.count(); }
    double cachedPixels() const { return m_cache.pixelCount(); }

    // The surface the renderer draws into, when it is a software one: fills
    // and pictures then go into it directly, far quicker.
    void setSoftwareTarget(SDL_Surface* surface) {
        m_softwareTarget = surface;
        m_cache.keepPixels(surface != nullptr);
    }

    static constexpr SDL_Color kMissingPicture = {255, 0, 255, 255};

private:
    using Placement = engine::Placement;

    // Black where the game area leaves bars; nothing when it leaves none.
    void clearBars();
    // One engine's scene; over draws it on what is there, blending its background.
    void drawScene(engine::Engine& engine, bool over);
    void clipTo(const std::optional<engine::WorldRect>& clip);
    // Whether any of placement lies inside the clip rectangle.
    bool onScreen(const Placement& placement) const;

    void append(const Placement& placement, SDL_Color color, const std::vector<engine::ShapePoint>& points);
    void appendTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits);
    void flush(SDL_Texture* texture);
    // An upright piece of an unturned picture, copied whole: far quicker than
    // triangles in the software renderer.
    void copyRect(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                  const engine::ShapeRect& rect);
    // Blends only what is see-through.
    void fillRect(const SDL_FRect& target, SDL_Color color);
    // The pixels a rectangle covers: those whose centres it holds, however
    // far past the screen. False when none.
    bool coveredPixels(const SDL_FRect& target, WideRect& covered) const;
    // Where drawing may change pixels: the clip, or the whole output.
    SDL_Rect drawnArea() const;
    // Whether placement reaches so far past the output that SDL's own
    // drawing, in ints, would overflow on it.
    bool farPastTheOutput(const Placement& placement) const;
    // The pixel size to rasterise a picture drawn `pixels` large at: never
    // larger than the output can show of it.
    float rasterPixels(float pixels) const;
    // A turned picture laid into the software target; false when it cannot be.
    bool blendTurned(const TextureCache::Entry& texture, const Placement& placement, SDL_Color color,
                     const engine::PictureShape& shape);
    // The texture (null: plain colour) in placement, cut to shape.
    void drawShape(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                   const engine::PictureShape& shape);
    // A picture (or the magenta box) in placement, cut to shape.
    void drawPicture(const std::string& name, const Placement& placement, SDL_Color color,
                     const engine::PictureShape& shape);

    // Pictures the list shows for the first time, made side by side before any is drawn.
    void prefetchPictures();
    void prefetch(const engine::Object& object, engine::Vec2 size, const std::string& picture);
    void drawWholePicture(const engine::Object& object, engine::Vec2 size, const std::string& picture,
                          engine::Color color, engine::Vec2 textureOffset, bool flipX);
    void drawItem(const engine::Sprite& sprite);
    void drawItem(const engine::ToolkitSprite& sprite);
    void drawItem(const engine::FilledImage& image);
    void drawItem(const engine::TextLabel& label);
    void drawItem(const engine::ParticleEmitter& emitter);
    void drawNotice();

    SDL_Renderer* m_renderer;
    TextureCache m_cache;
    PictureLibrary m_pictures;
    TextPainter m_text;
    engine::LabelLayout m_layout;
    ToastPainter m_toasts;
    engine::DrawList m_list;
    engine::PictureShape m_shape;
    std::vector<engine::ShapePoint> m_points;
    std::vector<SDL_Vertex> m_vertices;
    std::string m_notice;

    // This frame's view.
    engine::GameArea m_area;
    engine::OutputView m_view;
    std::optional<SDL_Rect> m_clip;
    // The output's size in pixels, and around it where triangles are cut off.
    SDL_Rect m_output{0, 0, 0, 0};
    SDL_FRect m_reach{0, 0, 0, 0};
    engine::ParticleArea m_particleArea;
    SDL_Surface* m_softwareTarget = nullptr;
};

}  // namespace desktop
