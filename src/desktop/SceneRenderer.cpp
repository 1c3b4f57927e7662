#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "desktop/ParticleShapes.h"
#include "desktop/RasterSize.h"
#include "desktop/SurfaceBlend.h"
#include "platform/Engine.h"
#include "platform/notice/PlatformBridge.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace desktop {

namespace {

using engine::Vec2;
using engine::Vec3;

Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Color sdlColor(engine::Color c, float alpha) { return {channel(c.r), channel(c.g), channel(c.b), channel(alpha)}; }

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Particle textures are small and shared by every emitter of a style.
constexpr int kParticleRaster = 64;

// SDL's software renderer maps textures wrongly across very large triangles
// (a seam along a full-screen picture's diagonal) and can crash on them, so
// large ones are drawn as several smaller ones.
constexpr float kLargestTriangle = 256;
constexpr int kMostSplits = 6;

// How far from upright, in output pixels over a picture's width, still counts as upright.
constexpr float kUpright = 1e-3f;

// SDL's software renderer draws two triangles in a row that share an edge as
// one upright rectangle when some of their corners line up exactly, and gets
// it wrong (a blank box) when they do not really form one: a square turned
// by exactly 45 degrees, or parts of a long picture at that turn. A
// triangle with no area between the two keeps them apart and draws nothing.
bool mistakenForARectangle(const std::array<SDL_Vertex, 3>& previous, const std::array<SDL_Vertex, 3>& next) {
    const auto same = [](const SDL_FPoint& p, const SDL_FPoint& q) { return p.x == q.x && p.y == q.y; };
    std::array<SDL_FPoint, 4> corners{previous[0].position, previous[1].position, previous[2].position, {}};
    int shared = 0;
    for (const SDL_Vertex& v : next) {
        if (same(v.position, corners[0]) || same(v.position, corners[1]) || same(v.position, corners[2]))
            ++shared;
        else
            corners[3] = v.position;
    }
    if (shared != 2) return false;
    // How many different xs and ys the four corners have.
    const auto distinct = [&corners](float SDL_FPoint::*axis) {
        int count = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            bool seenBefore = false;
            for (std::size_t j = 0; j < i; ++j) seenBefore = seenBefore || corners[j].*axis == corners[i].*axis;
            count += seenBefore ? 0 : 1;
        }
        return count;
    };
    const int xs = distinct(&SDL_FPoint::x), ys = distinct(&SDL_FPoint::y);
    const bool upright = xs == 2 && ys == 2;
    const bool linedUp = xs < 4 || ys < 4;
    return linedUp && !upright;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path artDir,
                             const std::optional<std::filesystem::path>& fontFile)
    : m_renderer(renderer),
      m_cache(renderer),
      m_pictures(m_cache, std::move(artDir)),
      m_text(m_cache, fontFile),
      m_toasts(renderer, m_pictures, m_text) {}

Vec2 SceneRenderer::toOutput(Vec3 world) const {
    const Vec3 screen = m_camera->worldToScreenPoint(world);
    // The camera maps onto the engine's screen; the area may differ from it.
    const float sx = m_screen.x > 0 ? m_area.width / m_screen.x : 1;
    const float sy = m_screen.y > 0 ? m_area.height / m_screen.y : 1;
    return m_area.toOutputPoint({screen.x * sx, screen.y * sy});
}

SceneRenderer::Placement SceneRenderer::place(const engine::Object& object, Vec2 localMin, Vec2 localSize) const {
    const Vec2 origin = toOutput(object.transformPoint({localMin.x, localMin.y, 0}));
    const Vec2 right = toOutput(object.transformPoint({localMin.x + localSize.x, localMin.y, 0}));
    const Vec2 top = toOutput(object.transformPoint({localMin.x, localMin.y + localSize.y, 0}));
    return {origin, {right.x - origin.x, right.y - origin.y}, {top.x - origin.x, top.y - origin.y}};
}

SceneRenderer::Placement SceneRenderer::placeTurned(Vec3 centre, Vec2 size, float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    const auto at = [&](float x, float y) {
        return toOutput({centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z});
    };
    const Vec2 origin = at(-size.x / 2, -size.y / 2);
    const Vec2 right = at(size.x / 2, -size.y / 2);
    const Vec2 top = at(-size.x / 2, size.y / 2);
    return {origin, {right.x - origin.x, right.y - origin.y}, {top.x - origin.x, top.y - origin.y}};
}

void SceneRenderer::clipTo(const std::optional<WorldRect>& clip) {
    float left = m_area.x, top = m_area.y, right = m_area.x + m_area.width, bottom = m_area.y + m_area.height;
    if (clip) {
        const Vec2 a = toOutput({clip->min.x, clip->min.y, 0}), b = toOutput({clip->max.x, clip->max.y, 0});
        left = std::max(left, std::min(a.x, b.x));
        right = std::min(right, std::max(a.x, b.x));
        top = std::max(top, std::min(a.y, b.y));
        bottom = std::min(bottom, std::max(a.y, b.y));
    }
    const int x = static_cast<int>(std::lround(left)), y = static_cast<int>(std::lround(top));
    const SDL_Rect rect{x, y, std::max(0, static_cast<int>(std::lround(right)) - x),
                        std::max(0, static_cast<int>(std::lround(bottom)) - y)};
    if (m_clip && SDL_RectEquals(&*m_clip, &rect)) return;
    m_clip = rect;
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SceneRenderer::append(const Placement& placement, SDL_Color color, const std::vector<ShapePoint>& points) {
    const auto vertex = [&](const ShapePoint& p) {
        SDL_Vertex v;
        v.position = {placement.origin.x + p.unit.x * placement.across.x + p.unit.y * placement.up.x,
                      placement.origin.y + p.unit.x * placement.across.y + p.unit.y * placement.up.y};
        v.color = color;
        v.tex_coord = {p.uv.x, p.uv.y};
        return v;
    };
    // Every triangle of the shape split alike, so that neighbours share their
    // new corners and no crack opens between them.
    const float extent = std::max(std::fabs(placement.across.x) + std::fabs(placement.up.x),
                                  std::fabs(placement.across.y) + std::fabs(placement.up.y));
    int splits = 0;
    while (splits < kMostSplits && extent / static_cast<float>(1 << splits) > kLargestTriangle) ++splits;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        appendTriangle(vertex(points[i]), vertex(points[i + 1]), vertex(points[i + 2]), splits);
}

void SceneRenderer::appendTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits) {
    if (splits <= 0) {
        const std::size_t n = m_vertices.size();
        if (n >= 3 && mistakenForARectangle({m_vertices[n - 3], m_vertices[n - 2], m_vertices[n - 1]}, {a, b, c}))
            m_vertices.insert(m_vertices.end(), {a, a, a});
        m_vertices.insert(m_vertices.end(), {a, b, c});
        return;
    }
    // Four half-size triangles through the edges' middles; the mapping is affine, so nothing moves.
    const auto middle = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        SDL_Vertex m = p;
        m.position = {(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2};
        m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2};
        return m;
    };
    const SDL_Vertex ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    appendTriangle(a, ab, ca, splits - 1);
    appendTriangle(ab, b, bc, splits - 1);
    appendTriangle(ca, bc, c, splits - 1);
    appendTriangle(ab, bc, ca, splits - 1);
}

void SceneRenderer::flush(SDL_Texture* texture) {
    if (!m_vertices.empty())
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr, 0);
    m_vertices.clear();
}

void SceneRenderer::copyRect(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                             const ShapeRect& rect) {
    const float x0 = placement.origin.x + rect.unitMin.x * placement.across.x;
    const float x1 = placement.origin.x + rect.unitMax.x * placement.across.x;
    const float y0 = placement.origin.y + rect.unitMin.y * placement.up.y;
    const float y1 = placement.origin.y + rect.unitMax.y * placement.up.y;
    const SDL_FRect target{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (!texture) {
        fillRect(target, color);
        return;
    }
    // The texture as it runs from the target's left and top; backwards means flipped.
    const float left = x0 <= x1 ? rect.uvAtMin.x : rect.uvAtMax.x, right = x0 <= x1 ? rect.uvAtMax.x : rect.uvAtMin.x;
    const float top = y0 <= y1 ? rect.uvAtMin.y : rect.uvAtMax.y, bottom = y0 <= y1 ? rect.uvAtMax.y : rect.uvAtMin.y;
    const auto texel = [](float uv, int size) { return static_cast<int>(std::lround(uv * static_cast<float>(size))); };
    const int sx = texel(std::min(left, right), texture->width), sy = texel(std::min(top, bottom), texture->height);
    const SDL_Rect source{sx, sy, texel(std::max(left, right), texture->width) - sx,
                          texel(std::max(top, bottom), texture->height) - sy};
    if (source.w <= 0 || source.h <= 0) return;
    // A plain square of one colour (a shade, an overlay) is a fill: far
    // quicker than blending a picture of it.
    if (texture->uniform) {
        const SDL_Color u = *texture->uniform;
        const auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
        fillRect(target, {times(u.r, color.r), times(u.g, color.g), times(u.b, color.b), times(u.a, color.a)});
        return;
    }
    const int flip = (left > right ? SDL_FLIP_HORIZONTAL : 0) | (top > bottom ? SDL_FLIP_VERTICAL : 0);
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    // Nothing shows through an opaque picture drawn as it is: no blending.
    if (plain && texture->opaque) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_NONE);
    if (!plain) {
        SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture->texture, color.a);
    }
    if (flip == 0 && source.w == texture->width && source.h == texture->height &&
        std::lround(target.w) == source.w && std::lround(target.h) == source.h) {
        // A raster made at the drawn size lands on whole pixels and is copied
        // without scaling, the renderer's quickest path.
        const SDL_Rect whole{static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)), source.w,
                             source.h};
        SDL_RenderCopy(m_renderer, texture->texture, nullptr, &whole);
    } else if (flip == 0) {
        SDL_RenderCopyF(m_renderer, texture->texture, &source, &target);
    } else {
        SDL_RenderCopyExF(m_renderer, texture->texture, &source, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    // Triangles carry their own colour and blend; leave the texture plain for them.
    if (plain && texture->opaque) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
    if (!plain) {
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
    }
}

void SceneRenderer::fillRect(const SDL_FRect& target, SDL_Color color) {
    if (color.a == 0) return;
    if (m_softwareTarget && color.a < 255) {
        // Same pixels as SDL's own fill: it covers the pixels whose centres the rectangle holds.
        const int left = static_cast<int>(std::lround(target.x)), top = static_cast<int>(std::lround(target.y));
        SDL_Rect rect{left, top, static_cast<int>(std::lround(target.x + target.w)) - left,
                      static_cast<int>(std::lround(target.y + target.h)) - top};
        SDL_Rect inside = rect;
        if (m_clip && !SDL_IntersectRect(&rect, &*m_clip, &inside)) return;
        // What was asked for before lands first.
        SDL_RenderFlush(m_renderer);
        if (blendFill(m_softwareTarget, inside, color)) return;
    }
    if (color.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(m_renderer, &target);
    if (color.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::onScreen(const Placement& p) const {
    if (!m_clip) return true;
    const float xs[4] = {p.origin.x, p.origin.x + p.across.x, p.origin.x + p.up.x, p.origin.x + p.across.x + p.up.x};
    const float ys[4] = {p.origin.y, p.origin.y + p.across.y, p.origin.y + p.up.y, p.origin.y + p.across.y + p.up.y};
    const auto [left, right] = std::minmax_element(xs, xs + 4);
    const auto [top, bottom] = std::minmax_element(ys, ys + 4);
    return *right >= static_cast<float>(m_clip->x) && *left <= static_cast<float>(m_clip->x + m_clip->w) &&
           *bottom >= static_cast<float>(m_clip->y) && *top <= static_cast<float>(m_clip->y + m_clip->h);
}

void SceneRenderer::drawShape(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                              const PictureShape& shape) {
    if (!onScreen(placement)) return;
    const bool upright = std::fabs(placement.across.y) <= kUpright && std::fabs(placement.up.x) <= kUpright;
    m_points.clear();
    for (const ShapeRect& rect : shape.rects) {
        if (upright)
            copyRect(texture, placement, color, rect);
        else
            appendAsTriangles(m_points, rect);
    }
    m_points.insert(m_points.end(), shape.triangles.begin(), shape.triangles.end());
    append(placement, color, m_points);
    flush(texture ? texture->texture : nullptr);
}

void SceneRenderer::drawPicture(const std::string& name, const Placement& placement, SDL_Color color,
                                const PictureShape& shape) {
    // Off the screen (a long hall's far tables): not even rasterised.
    if (!onScreen(placement)) return;
    const auto* picture = m_pictures.picture(name, length(placement.across), length(placement.up));
    drawShape(picture, placement, picture ? color : kMissingPicture, shape);
}

SceneRenderer::Placement SceneRenderer::placeCentred(const engine::Object& object, Vec2 size) const {
    return place(object, {-size.x / 2, -size.y / 2}, size);
}

void SceneRenderer::drawWholePicture(const engine::Object& object, Vec2 size, const std::string& picture,
                                     engine::Color color, Vec2 textureOffset, bool flipX) {
    // Faded out entirely: nothing to see, nothing to rasterise.
    if (color.a <= 0) return;
    m_shape.clear();
    appendWholePicture(m_shape, textureOffset, flipX);
    drawPicture(picture, placeCentred(object, size), sdlColor(color, color.a), m_shape);
}

void SceneRenderer::drawSprite(const engine::Sprite& sprite) {
    drawWholePicture(sprite.object(), sprite.size, sprite.picture.name, sprite.color, sprite.textureOffset,
                     sprite.flipX);
}

void SceneRenderer::drawToolkit(const engine::ToolkitSprite& sprite) {
    drawWholePicture(sprite.object(), sprite.size, sprite.picture().name, sprite.color, {}, sprite.flipX);
}

void SceneRenderer::drawFilled(const engine::FilledImage& image) {
    m_shape.clear();
    appendFilledPart(m_shape, image.fillMethod, image.fillAmount, image.fillFromEnd);
    const Placement placement = placeCentred(image.object(), image.size);
    const SDL_Color color = sdlColor(image.color, image.color.a);
    if (image.picture.empty())
        drawShape(nullptr, placement, color, m_shape);
    else
        drawPicture(image.picture.name, placement, color, m_shape);
}

void SceneRenderer::drawText(const engine::TextLabel& label) {
    // The font's em in output pixels, scale included.
    const Placement unit = place(label.object(), {0, 0}, {1, 1});
    const int pixels = m_text.pixelSize(label.text(), label.size * length(unit.up));
    const SDL_Color colour = sdlColor(label.color, label.color.a);
    const auto* line = m_text.line(label.text(), pixels, colour);
    if (!line) return;
    const float perPixel = label.size / static_cast<float>(pixels);
    const Vec2 size = {static_cast<float>(line->width) * perPixel, static_cast<float>(line->height) * perPixel};
    const float left = label.anchor == engine::TextAnchor::Left    ? 0
                       : label.anchor == engine::TextAnchor::Right ? -size.x
                                                                   : -size.x / 2;
    m_shape.clear();
    appendWholePicture(m_shape, {}, false);
    drawShape(line, place(label.object(), {left, -size.y / 2}, size), {255, 255, 255, colour.a}, m_shape);
}

void SceneRenderer::drawParticles(const engine::ParticleEmitter& emitter) {
    const auto* texture = m_pictures.builtIn("particle-" + std::to_string(static_cast<int>(emitter.style)),
                                             particleShape(emitter.style), kParticleRaster, kParticleRaster);
    if (!texture) return;
    m_points.clear();
    appendAsTriangles(m_points, {{0, 0}, {1, 1}, {0, 1}, {1, 0}});
    const float aspect = particleAspect(emitter.style);
    const ParticleTurn turn = particleTurn(emitter.style);
    const auto& particles = emitter.particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const engine::Particle& p = particles[i];
        if (p.size <= 0 || p.alpha <= 0) continue;
        float radians = 0;
        if (turn == ParticleTurn::AlongFlight && (p.velocity.x != 0 || p.velocity.y != 0))
            radians = std::atan2(p.velocity.y, p.velocity.x);
        // Each its own way and speed, from its place in the pool: no chance drawn, so replays stay the same.
        if (turn == ParticleTurn::Tumble)
            radians = p.age * (i % 2 ? 1.0f : -1.0f) * (1.5f + 0.7f * static_cast<float>(i % 5)) +
                      static_cast<float>(i) * 0.9f;
        append(placeTurned(p.position, {p.size * aspect, p.size}, radians), sdlColor(p.color, p.alpha), m_points);
    }
    flush(texture->texture);
}

void SceneRenderer::drawNotice() {
    if (m_notice.empty()) return;
    // Small and at the top edge: for the grown-ups, not a thing for the child to tap.
    const int pixels = std::max(11, static_cast<int>(m_area.height * 0.022f));
    const auto* line = m_text.line(m_notice, pixels, {255, 255, 255, 255});
    if (!line) return;
    const float margin = static_cast<float>(pixels) * 0.4f;
    const float width = static_cast<float>(line->width) + 2 * margin;
    const SDL_FRect band{m_area.x + (m_area.width - width) / 2, m_area.y, width,
                         static_cast<float>(line->height) + margin};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 40, 36, 48, 200);
    SDL_RenderFillRectF(m_renderer, &band);
    const SDL_FRect at{band.x + margin, band.y + margin / 2, static_cast<float>(line->width),
                       static_cast<float>(line->height)};
    SDL_RenderCopyF(m_renderer, line->texture, nullptr, &at);
}

void SceneRenderer::draw(engine::Engine& engine, const GameArea& area) {
    m_area = area;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    drawScene(engine, false);
    if (engine::Engine* overlay = engine.overlay().engine()) drawScene(*overlay, true);
    m_toasts.draw(engine.bridge().toasts(), engine.time().realTime, area);
    drawNotice();
    m_cache.endFrame();
}

void SceneRenderer::drawScene(engine::Engine& engine, bool over) {
    m_screen = engine.screenSize();
    m_camera = engine.mainCamera();
    m_clip.reset();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const engine::Color background = m_camera ? m_camera->background : engine::Color{0.2f, 0.2f, 0.2f, 1};
    const SDL_Color fill = sdlColor(background, over ? background.a : 1);
    SDL_SetRenderDrawBlendMode(m_renderer, over ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, fill.r, fill.g, fill.b, fill.a);
    const SDL_FRect rect{m_area.x, m_area.y, m_area.width, m_area.height};
    SDL_RenderFillRectF(m_renderer, &rect);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    if (m_camera) {
        m_list.collect(engine.scene());
        for (const Drawable& item : m_list.items()) {
            clipTo(item.clip);
            switch (item.kind) {
                case Drawable::Kind::Sprite:
                    drawSprite(static_cast<const engine::Sprite&>(*item.component));
                    break;
                case Drawable::Kind::Toolkit:
                    drawToolkit(static_cast<const engine::ToolkitSprite&>(*item.component));
                    break;
                case Drawable::Kind::Filled:
                    drawFilled(static_cast<const engine::FilledImage&>(*item.component));
                    break;
                case Drawable::Kind::Text:
                    drawText(static_cast<const engine::TextLabel&>(*item.component));
                    break;
                case Drawable::Kind::Particles:
                    drawParticles(static_cast<const engine::ParticleEmitter&>(*item.component));
                    break;
            }
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

}  // namespace desktop
