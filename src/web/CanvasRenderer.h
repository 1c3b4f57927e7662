#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/GameArea.h"
#include "platform/render/LabelLayout.h"
#include "platform/render/OutputView.h"
#include "platform/render/ParticleArea.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/PictureShapes.h"

namespace engine {
class Engine;
class Sprite;
class FilledImage;
class TextLabel;
class ToolkitSprite;
class ParticleEmitter;
struct Color;
}  // namespace engine

namespace web {

// Draws a game's scene on the page's canvas as the desktop draws it: black
// bars, the main camera's background over the game area, then the draw list
// back to front (sort order, tint, alpha, flip, texture offset, fills, text
// labels, toolkit sprites, particles, scroll-view clips), and an overlay's
// scene (a house video) over it. The browser
// rasterises the SVGs at the size they are drawn; a picture that cannot be
// drawn shows as a magenta box. Each frame's draw commands are written down
// first: the canvas keeps what it shows, and only the items that meet what
// changed since the last frame (FrameDamage) are drawn again, clipped to it.
class CanvasRenderer {
public:
    CanvasRenderer(std::filesystem::path artDir, std::filesystem::path scenesDir);

    // Whether everything the scene shows now can be drawn: the font and each
    // picture it shows, or its scene file names, have decoded (those that
    // cannot be drawn count as drawn, as magenta boxes). Asks for those not
    // asked for yet.
    bool readyFor(engine::Engine& engine);
    // Asks for more of the art folder's pictures for this many milliseconds
    // (at least one), so that later scenes find theirs decoded (the page
    // decodes them in its spare time): first those the scene files of
    // nextScenes name, in that order; false once every one has been asked for.
    bool preloadSome(double milliseconds, std::span<const std::string> nextScenes);

    void draw(engine::Engine& engine, const engine::GameArea& area, engine::Vec2 canvasSize);
    // The next frame is drawn whole.
    void redrawWhole() { m_damage.damageAll(); }
    // The share of the canvas the last frame drew again, 0 to 1.
    float lastDrawnShare() const { return m_drawnShare; }
    // The pictures the last frame showed that were still decoding (so not drawn).
    int lastUndecoded() const { return m_undecoded; }
    // How many times a picture was drawn from a stand-in and then made sharp, all told.
    int standInsSharpened() const { return m_standInsSharpened; }

private:
    // One engine's scene in the game area; over blends its background onto what is there.
    void drawScene(engine::Engine& engine, const engine::GameArea& area, bool over);
    // The commands and box of the item being written down, then handed to the damage.
    void beginItem(const engine::OutputBox& clip);
    void endItem(const void* key);
    void fill(const void* key, const engine::OutputBox& box, const engine::Color& color, float alpha);
    void cover(float x, float y);
    // Sends what the damage asks for to the page.
    void paint();
    // The page's picture, or 0 when it cannot be drawn (said once in the log);
    // ahead: for later, decoded when the page has time.
    int picture(const std::string& name, bool ahead = false);
    // 0 decoding, 1 ready, 2 cannot be drawn; asked of the page until it is known.
    int stateOf(int picture);
    // The art folder's pictures, once: m_artNames, and m_toPreload to ask for ahead.
    void listArt();
    // Pictures drawn from a stand-in are drawn again: their items' commands change with it.
    void takeStandIns();
    // The pictures the scene file names, in the order they come.
    const std::vector<std::string>& picturesOfScene(const std::string& scene);
    void orderPreloads(std::span<const std::string> nextScenes);
    void drawShape(int picture, engine::Vec2 raster, const engine::Placement& placement, const engine::Color& color,
                   float alpha, const engine::PictureShape& shape);
    void drawNamed(const std::string& name, const engine::Placement& placement, const engine::Color& color,
                   const engine::PictureShape& shape);
    void drawWhole(const engine::Object& object, engine::Vec2 size, const std::string& picture,
                   const engine::Color& color, engine::Vec2 textureOffset, bool flipX);
    void drawItem(const engine::Sprite& sprite);
    void drawItem(const engine::ToolkitSprite& sprite);
    void drawItem(const engine::FilledImage& image);
    void drawItem(const engine::TextLabel& label);
    void drawItem(const engine::ParticleEmitter& emitter);

    engine::PictureFiles m_files;
    std::filesystem::path m_scenesDir;
    std::unordered_map<std::string, int> m_pictures;
    std::array<int, 7> m_particleShapes{};
    std::vector<std::string> m_toPreload;
    std::unordered_set<std::string> m_artNames;
    std::unordered_map<std::string, std::vector<std::string>> m_scenePictures;
    std::string m_preloadsFor;  // the first of the next scenes the preloads were ordered for
    bool m_listed = false;
    engine::DrawList m_list;
    engine::OutputView m_view;
    engine::LabelLayout m_layout;
    engine::PictureShape m_shape;
    engine::FrameDamage m_damage;
    std::vector<float> m_item;
    engine::OutputBox m_itemBox, m_itemClip;
    bool m_itemEmpty = true;
    std::vector<float> m_out;
    std::vector<signed char> m_states;
    std::vector<int> m_sharpened;  // by handle: times drawn from a stand-in, and so drawn again
    int m_undecoded = 0;
    int m_standInsSharpened = 0;
    float m_drawnShare = 1;
    float m_canvasArea = 1;
    engine::Vec2 m_canvasSize = {1, 1};
    engine::ParticleArea m_particleArea;
};

}  // namespace web
