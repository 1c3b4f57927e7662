#include "web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <system_error>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/ContentFile.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleShapes.h"
#include "platform/render/RasterSize.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Object.h"
#include "web/PageBridge.h"

namespace web {

namespace {

using engine::Vec2;

// The desktop's too: particle shapes are small and shared by every emitter of a style.
constexpr float kParticleRaster = 64;
const engine::Color kMissingPicture = {1, 0, 1, 1};

// The commands of tb_canvas_draw, each followed by its values (page/library.js reads them).
// A picture's state is 0 decoding, 1 ready, 2 refused, plus 4 for each time it was drawn from a
// stand-in (the page reads only the picture).
enum Command : int {
    kCanvasFill = 1,       // x, y, w, h, r, g, b, a: a plain box, no transform
    kCanvasPiece = 2,      // picture, state, rasterW, rasterH, r, g, b, a, sx, sy, sw, sh, m[6]
    kCanvasTriangles = 3,  // picture, state, rasterW, rasterH, r, g, b, a, m[6], points, (s, t) per point
    kCanvasClip = 4,       // left, top, right, bottom: what the items after it stay inside
    kCanvasRegions = 5,    // count, then left, top, right, bottom each: all that this frame draws on
    kCanvasKeep = 6,       // the items after it are not drawn, their rasters are kept
    kCanvasDraw = 7,       // the items after it are drawn
};
// Keys of the boxes that are not the scene's items.
const char kBarsKey = 0;

// The transform that takes a piece's texture units to canvas pixels:
// texture point s goes to the unit point unitMin + (s - uvAtMin) * k, which
// the placement takes on to the canvas.
bool pieceTransform(const engine::Placement& p, const engine::ShapeRect& r, float m[6]) {
    // The differences keep their sign, so reversed texture coordinates give a negative scale and
    // mirror the piece. A difference of 0 cannot be divided by, and the piece is skipped.
    const float du = r.uvAtMax.x - r.uvAtMin.x, dv = r.uvAtMax.y - r.uvAtMin.y;
    if (du == 0 || dv == 0) return false;
    // With u running from 1 to 0 over the unit range 0 to 1, ku is -1 and u0 is 1: texture 0 lands
    // on unit 1 and texture 1 on unit 0.
    const float ku = (r.unitMax.x - r.unitMin.x) / du, kv = (r.unitMax.y - r.unitMin.y) / dv;
    const float u0 = r.unitMin.x - r.uvAtMin.x * ku, v0 = r.unitMin.y - r.uvAtMin.y * kv;
    // A point (s, t) goes to x = m[0] * s + m[2] * t + m[4] and y = m[1] * s + m[3] * t + m[5].
    m[0] = ku * p.across.x;
    m[1] = ku * p.across.y;
    m[2] = kv * p.up.x;
    m[3] = kv * p.up.y;
    m[4] = p.origin.x + u0 * p.across.x + v0 * p.up.x;
    m[5] = p.origin.y + u0 * p.across.y + v0 * p.up.y;
    return true;
}

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

int exactRaster(float pixels) {
    return pixels > 1 ? std::min(engine::kLargestRaster, static_cast<int>(std::lround(pixels))) : 1;
}

}  // namespace

namespace {

float measured(std::string_view text, int pixels, int which) {
    const std::string line(text);
    float size[2] = {0, 0};
    tb_text_measure(line.c_str(), pixels, size);
    return size[which];
}

engine::TextMeasure pageMeasure() {
    engine::TextMeasure m;
    m.width = [](std::string_view text, int pixels) { return measured(text, pixels, 0); };
    m.lineHeight = [](std::string_view text, int pixels) { return measured(text, pixels, 1); };
    return m;
}

}  // namespace

CanvasRenderer::CanvasRenderer(std::filesystem::path artDir, std::filesystem::path scenesDir)
    : m_files(std::move(artDir)), m_scenesDir(std::move(scenesDir)), m_layout(pageMeasure()) {}

bool CanvasRenderer::readyFor(engine::Engine& engine) {
    if (m_particleShapes[0] == 0)
        for (int style = 0; style < static_cast<int>(m_particleShapes.size()); ++style) {
            const std::string& svg = engine::particleShape(static_cast<engine::ParticleStyle>(style));
            m_particleShapes[static_cast<std::size_t>(style)] =
                tb_picture_add(svg.data(), static_cast<int>(svg.size()), 0);
        }
    bool ready = tb_font_ready() != 0;
    const auto decoded = [](int handle) { return handle == 0 || tb_picture_state(handle) != 0; };
    for (const int shape : m_particleShapes) ready = decoded(shape) && ready;
    m_list.collect(engine.scene());
    for (const engine::Drawable& item : m_list.items()) {
        if (const auto shown = engine::shownPicture(item)) ready = decoded(picture(*shown->name)) && ready;
    }
    // And what the scene shows later (a bar that fills from nothing, a popup).
    listArt();
    for (const std::string& name : picturesOfScene(engine.sceneName()))
        if (m_artNames.contains(name)) ready = decoded(picture(name)) && ready;
    return ready;
}

void CanvasRenderer::listArt() {
    namespace fs = std::filesystem;
    if (m_listed) return;
    m_listed = true;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(m_files.folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".svg") {
            m_toPreload.push_back(it->path().lexically_relative(m_files.folder()).replace_extension().generic_string());
            m_artNames.insert(m_toPreload.back());
        }
}

bool CanvasRenderer::preloadSome(double milliseconds, std::span<const std::string> nextScenes) {
    listArt();
    if (!nextScenes.empty() && nextScenes.front() != m_preloadsFor) {
        m_preloadsFor = nextScenes.front();
        orderPreloads(nextScenes);
    }
    // A picture's file is read and handed over whole: a large one takes a slow phone milliseconds.
    const double until = emscripten_get_now() + milliseconds;
    do {
        if (m_toPreload.empty()) break;
        picture(m_toPreload.back(), true);
        m_toPreload.pop_back();
    } while (emscripten_get_now() < until);
    return !m_toPreload.empty();
}

const std::vector<std::string>& CanvasRenderer::picturesOfScene(const std::string& scene) {
    if (const auto known = m_scenePictures.find(scene); known != m_scenePictures.end()) return known->second;
    std::vector<std::string>& names = m_scenePictures[scene];
    std::string text, error;
    // Scenes are small; a file that cannot be read only loses its place in the order.
    if (!engine::readContentFile(m_scenesDir / (scene + ".json"), std::size_t{16} << 20, text, error)) return names;
    // Picture names have a folder; other quoted strings with a slash (object paths) match no picture.
    for (std::size_t at = text.find('"'); at != std::string::npos;) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        const std::string_view quoted(text.data() + at + 1, end - at - 1);
        if (quoted.find('/') != std::string_view::npos) names.emplace_back(quoted);
        at = text.find('"', end + 1);
    }
    return names;
}

void CanvasRenderer::orderPreloads(std::span<const std::string> nextScenes) {
    std::unordered_map<std::string, int> rank;
    for (std::size_t i = 0; i < nextScenes.size(); ++i)
        for (const std::string& name : picturesOfScene(nextScenes[i])) rank.try_emplace(name, static_cast<int>(i));
    const auto rankOf = [&rank](const std::string& name) {
        const auto it = rank.find(name);
        return it == rank.end() ? INT_MAX : it->second;
    };
    // Taken from the back: the next scene's pictures last in the list.
    std::stable_sort(m_toPreload.begin(), m_toPreload.end(),
                     [&](const std::string& a, const std::string& b) { return rankOf(a) > rankOf(b); });
}

int CanvasRenderer::picture(const std::string& name, bool ahead) {
    if (const auto known = m_pictures.find(name); known != m_pictures.end()) {
        if (known->second != 0 && tb_picture_state(known->second) == 2) {
            m_files.refuse(name, "is not an SVG picture that can be read");
            known->second = 0;
        }
        return known->second;
    }
    const std::string* svg = m_files.document(name);
    const int handle = svg ? tb_picture_add(svg->data(), static_cast<int>(svg->size()), ahead ? 1 : 0) : 0;
    m_pictures.emplace(name, handle);
    return handle;
}

int CanvasRenderer::stateOf(int handle) {
    if (handle <= 0) return 1;
    const auto at = static_cast<std::size_t>(handle);
    if (at >= m_states.size()) m_states.resize(at + 1, 0);
    // Decoded or refused stays so; only a picture still decoding is asked again.
    if (m_states[at] == 0) m_states[at] = static_cast<signed char>(tb_picture_state(handle));
    return m_states[at];
}

void CanvasRenderer::cover(float x, float y) {
    if (m_itemEmpty) {
        m_itemBox = {x, y, x, y};
        m_itemEmpty = false;
        return;
    }
    m_itemBox.left = std::min(m_itemBox.left, x);
    m_itemBox.top = std::min(m_itemBox.top, y);
    m_itemBox.right = std::max(m_itemBox.right, x);
    m_itemBox.bottom = std::max(m_itemBox.bottom, y);
}

void CanvasRenderer::beginItem(const engine::OutputBox& clip) {
    m_item.clear();
    m_itemClip = clip;
    m_itemEmpty = true;
    m_item.insert(m_item.end(), {static_cast<float>(kCanvasClip), clip.left, clip.top, clip.right, clip.bottom});
}

void CanvasRenderer::endItem(const void* key) {
    engine::OutputBox box{};
    if (!m_itemEmpty)
        box = {std::max(m_itemBox.left, m_itemClip.left), std::max(m_itemBox.top, m_itemClip.top),
               std::min(m_itemBox.right, m_itemClip.right), std::min(m_itemBox.bottom, m_itemClip.bottom)};
    m_damage.add(key, m_item, box);
}

void CanvasRenderer::fill(const void* key, const engine::OutputBox& box, const engine::Color& color, float alpha) {
    beginItem(box);
    m_item.insert(m_item.end(), {static_cast<float>(kCanvasFill), box.left, box.top, box.right - box.left,
                                 box.bottom - box.top, clamp01(color.r), clamp01(color.g), clamp01(color.b), alpha});
    cover(box.left, box.top);
    cover(box.right, box.bottom);
    endItem(key);
}

void CanvasRenderer::drawShape(int picture, Vec2 raster, const engine::Placement& placement, const engine::Color& color,
                               float alpha, const engine::PictureShape& shape) {
    const int w = exactRaster(raster.x), h = exactRaster(raster.y);
    const float r = clamp01(color.r), g = clamp01(color.g), b = clamp01(color.b), a = clamp01(alpha);
    if (a <= 0) return;
    const int decoded = stateOf(picture);
    if (decoded == 0) ++m_undecoded;
    // Once more for each stand-in it was drawn from, so that the damage draws it again.
    const auto at = static_cast<std::size_t>(std::max(picture, 0));
    const int sharpened = at < m_sharpened.size() ? m_sharpened[at] : 0;
    const auto state = static_cast<float>(decoded + 4 * sharpened);
    const auto head = [&](Command command) {
        m_item.insert(m_item.end(), {static_cast<float>(command), static_cast<float>(picture), state,
                                     static_cast<float>(w), static_cast<float>(h), r, g, b, a});
    };
    const auto covered = [&](const float m[6], float s, float t) {
        cover(m[0] * s + m[2] * t + m[4], m[1] * s + m[3] * t + m[5]);
    };
    float m[6];
    for (const engine::ShapeRect& rect : shape.rects) {
        if (!pieceTransform(placement, rect, m)) continue;
        const float sx = std::min(rect.uvAtMin.x, rect.uvAtMax.x), sy = std::min(rect.uvAtMin.y, rect.uvAtMax.y);
        const float sw = std::fabs(rect.uvAtMax.x - rect.uvAtMin.x), sh = std::fabs(rect.uvAtMax.y - rect.uvAtMin.y);
        head(kCanvasPiece);
        m_item.insert(m_item.end(), {sx, sy, sw, sh});
        m_item.insert(m_item.end(), m, m + 6);
        for (const float s : {sx, sx + sw})
            for (const float t : {sy, sy + sh}) covered(m, s, t);
    }
    if (shape.triangles.empty()) return;
    // The whole picture, texture point (s, t) at the unit point (s, 1 - t).
    const float whole[6] = {placement.across.x,
                            placement.across.y,
                            -placement.up.x,
                            -placement.up.y,
                            placement.origin.x + placement.up.x,
                            placement.origin.y + placement.up.y};
    head(kCanvasTriangles);
    m_item.insert(m_item.end(), whole, whole + 6);
    m_item.push_back(static_cast<float>(shape.triangles.size()));
    for (const engine::ShapePoint& p : shape.triangles) {
        m_item.insert(m_item.end(), {p.uv.x, p.uv.y});
        covered(whole, p.uv.x, p.uv.y);
    }
}

void CanvasRenderer::drawNamed(const std::string& name, const engine::Placement& placement, const engine::Color& color,
                               const engine::PictureShape& shape) {
    const int handle = picture(name);
    const Vec2 raster = {engine::shownRasterPixels(engine::lengthOf(placement.across), m_canvasSize.x, m_canvasSize.y),
                         engine::shownRasterPixels(engine::lengthOf(placement.up), m_canvasSize.x, m_canvasSize.y)};
    if (handle == 0)
        drawShape(0, raster, placement, kMissingPicture, 1, shape);
    else
        drawShape(handle, raster, placement, color, color.a, shape);
}

void CanvasRenderer::drawWhole(const engine::Object& object, Vec2 size, const std::string& name,
                               const engine::Color& color, Vec2 textureOffset, bool flipX) {
    m_shape.clear();
    engine::appendWholePicture(m_shape, textureOffset, flipX);
    drawNamed(name, m_view.placeCentred(object, size), color, m_shape);
}

void CanvasRenderer::drawItem(const engine::Sprite& s) {
    drawWhole(s.object(), s.size, s.picture.name, s.color, s.textureOffset, s.flipX);
}

void CanvasRenderer::drawItem(const engine::ToolkitSprite& s) {
    drawWhole(s.object(), s.size, s.picture().name, s.color, {}, s.flipX);
}

void CanvasRenderer::drawItem(const engine::FilledImage& image) {
    m_shape.clear();
    engine::appendFilledPart(m_shape, image.fillMethod, image.fillAmount, image.fillFromEnd);
    const engine::Placement placement = m_view.placeCentred(image.object(), image.size);
    // An image without a picture is a plain area of its colour, for which a raster of 1 by 1 is
    // enough. One whose named picture cannot be used takes the other branch and gets the
    // missing-picture colour.
    if (image.picture.empty())
        drawShape(0, {1, 1}, placement, image.color, image.color.a, m_shape);
    else
        drawNamed(image.picture.name, placement, image.color, m_shape);
}

void CanvasRenderer::drawItem(const engine::TextLabel& label) {
    const engine::FittedText& fit = m_layout.fit(label, m_view);
    if (fit.pixels <= 0) return;
    const int pixels = engine::rasterSize(engine::labelRasterEm(m_view.labelEm(label) * fit.scale,
                                                                fit.width / static_cast<float>(fit.pixels),
                                                                m_canvasSize.x, m_canvasSize.y));
    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        int size[2] = {0, 0};
        const int line = tb_text_line(fit.lines[i].c_str(), pixels, size);
        if (line == 0 || size[0] <= 0 || size[1] <= 0) continue;
        m_shape.clear();
        engine::appendWholePicture(m_shape, {}, false);
        drawShape(line, {static_cast<float>(size[0]), static_cast<float>(size[1])},
                  m_view.placeLabel(label, fit, i, pixels, size[0], size[1]), label.color, label.color.a, m_shape);
    }
}

void CanvasRenderer::drawItem(const engine::ParticleEmitter& emitter) {
    const auto style = static_cast<std::size_t>(emitter.style);
    const int shape = style < m_particleShapes.size() ? m_particleShapes[style] : 0;
    if (shape == 0) return;
    m_shape.clear();
    engine::appendWholePicture(m_shape, {}, false);
    const float aspect = engine::particleAspect(emitter.style);
    const auto& particles = emitter.particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const engine::Particle& p = particles[i];
        if (p.size <= 0 || p.alpha <= 0) continue;
        const engine::Placement placement =
            m_view.placeTurned(p.position, {p.size * aspect, p.size}, engine::particleAngle(emitter.style, p, i));
        if (!m_particleArea.take(placement)) break;
        drawShape(shape, {kParticleRaster, kParticleRaster}, placement, p.color, p.alpha, m_shape);
    }
}

void CanvasRenderer::takeStandIns() {
    int handles[64];
    for (int count = tb_canvas_stand_ins(handles, 64); count > 0; count = tb_canvas_stand_ins(handles, 64))
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(std::max(handles[i], 0));
            if (at >= m_sharpened.size()) m_sharpened.resize(at + 1, 0);
            ++m_sharpened[at];
            ++m_standInsSharpened;
        }
}

void CanvasRenderer::draw(engine::Engine& engine, const engine::GameArea& area, Vec2 canvasSize) {
    takeStandIns();
    m_undecoded = 0;
    m_damage.begin(canvasSize.x, canvasSize.y);
    m_canvasArea = canvasSize.x * canvasSize.y;
    m_canvasSize = canvasSize;
    m_particleArea.begin(m_canvasArea);
    fill(&kBarsKey, {0, 0, canvasSize.x, canvasSize.y}, {0, 0, 0, 1}, 1);
    drawScene(engine, area, false);
    // A house video or the grown-ups' gate: a scene of its own over the game's.
    if (engine::Engine* overlay = engine.overlay().engine()) drawScene(*overlay, area, true);
    m_damage.finish();
    paint();
    tb_canvas_end_frame();
}

void CanvasRenderer::drawScene(engine::Engine& engine, const engine::GameArea& area, bool over) {
    const engine::Camera* camera = engine.mainCamera();
    const engine::Color background = camera ? camera->background : engine::Color{0.2f, 0.2f, 0.2f, 1};
    // The background's key is its engine: a scene of another engine is another background.
    fill(&engine, {area.x, area.y, area.x + area.width, area.y + area.height}, background,
         over ? clamp01(background.a) : 1);
    if (!camera) return;
    m_view.set(*camera, engine.screenSize(), area);
    m_list.collect(engine.scene());
    for (const engine::Drawable& item : m_list.items()) {
        beginItem(m_view.clipBox(item.clip));
        engine::visitDrawable(item, [this](const auto& component) { drawItem(component); });
        endItem(item.component);
    }
}

void CanvasRenderer::paint() {
    m_out.clear();
    const std::vector<engine::OutputBox>& regions = m_damage.regions();
    float drawn = 0;
    m_out.insert(m_out.end(), {static_cast<float>(kCanvasRegions), static_cast<float>(regions.size())});
    for (const engine::OutputBox& r : regions) {
        m_out.insert(m_out.end(), {r.left, r.top, r.right, r.bottom});
        drawn += (r.right - r.left) * (r.bottom - r.top);
    }
    bool drawing = true;
    for (std::size_t i = 0; i < m_damage.count(); ++i) {
        // Items left as they are still tell the page their rasters are in use.
        if (m_damage.drawn(i) != drawing) {
            drawing = !drawing;
            m_out.push_back(static_cast<float>(drawing ? kCanvasDraw : kCanvasKeep));
        }
        const std::span<const float> commands = m_damage.commands(i);
        m_out.insert(m_out.end(), commands.begin(), commands.end());
    }
    tb_canvas_draw(m_out.data(), static_cast<int>(m_out.size()));
    m_drawnShare = drawn / std::max(1.0f, m_canvasArea);
}

}  // namespace web
