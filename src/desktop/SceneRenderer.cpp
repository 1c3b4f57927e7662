#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "desktop/SurfaceBlend.h"
#include "platform/Engine.h"
#include "platform/notice/PlatformBridge.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleShapes.h"
#include "platform/render/RasterSize.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/text/Translate.h"

namespace desktop {

namespace {

using engine::Vec2;

Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Color sdlColor(engine::Color c, float alpha) { return {channel(c.r), channel(c.g), channel(c.b), channel(alpha)}; }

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

// A pixel edge of something drawn, rounded as SDL rounds it; held where
// any size of a drawn thing stays inside 64 bits (NaN: at 0).
std::int64_t pixelEdge(float v) {
    constexpr double kFar = 1e15;
    return v == v ? static_cast<std::int64_t>(std::round(std::clamp<double>(v, -kFar, kFar))) : 0;
}

// A raster made at the drawn size lands on whole pixels and is copied
// without scaling, the renderer's quickest path.
WideRect wholePixels(const SDL_FRect& target, const SDL_Rect& source) {
    return {pixelEdge(target.x), pixelEdge(target.y), source.w, source.h};
}

bool finite(const engine::Placement& p) {
    return std::isfinite(p.origin.x) && std::isfinite(p.origin.y) && std::isfinite(p.across.x) &&
           std::isfinite(p.across.y) && std::isfinite(p.up.x) && std::isfinite(p.up.y);
}

// Beyond the output by this much, triangles are cut off: their new edges lie
// where nothing shows.
constexpr float kReachMargin = 64;
// Farther past the output than this, SDL's own copies (in ints) could overflow.
constexpr float kSafeReach = 16384;

struct Bounds {
    float left, top, right, bottom;
};
Bounds boundsOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return {std::min({a.position.x, b.position.x, c.position.x}), std::min({a.position.y, b.position.y, c.position.y}),
            std::max({a.position.x, b.position.x, c.position.x}), std::max({a.position.y, b.position.y, c.position.y})};
}
Bounds boundsOf(const engine::Placement& p) {
    const float xs[4] = {p.origin.x, p.origin.x + p.across.x, p.origin.x + p.up.x, p.origin.x + p.across.x + p.up.x};
    const float ys[4] = {p.origin.y, p.origin.y + p.across.y, p.origin.y + p.up.y, p.origin.y + p.across.y + p.up.y};
    const auto [left, right] = std::minmax_element(xs, xs + 4);
    const auto [top, bottom] = std::minmax_element(ys, ys + 4);
    return {*left, *top, *right, *bottom};
}
bool outside(const Bounds& b, const SDL_FRect& box) {
    return b.right < box.x || b.left > box.x + box.w || b.bottom < box.y || b.top > box.y + box.h;
}
bool inside(const Bounds& b, const SDL_FRect& box) {
    return b.left >= box.x && b.right <= box.x + box.w && b.top >= box.y && b.bottom <= box.y + box.h;
}

// The part of triangle abc inside box, as a fan of triangles handed to take;
// positions, texture coordinates and colours are mixed along the cut edges.
template <class Take>
void clipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_FRect& box, Take&& take) {
    // Each of the four cuts adds at most one corner to a convex polygon.
    std::array<SDL_Vertex, 8> polygon{a, b, c}, cut{};
    std::size_t n = 3;
    const auto mix = [](const SDL_Vertex& p, const SDL_Vertex& q, double t) {
        const auto along = [t](double from, double to) { return from + (to - from) * t; };
        const auto channel = [&](Uint8 from, Uint8 to) { return static_cast<Uint8>(std::lround(along(from, to))); };
        SDL_Vertex v;
        v.position = {static_cast<float>(along(p.position.x, q.position.x)),
                      static_cast<float>(along(p.position.y, q.position.y))};
        v.tex_coord = {static_cast<float>(along(p.tex_coord.x, q.tex_coord.x)),
                       static_cast<float>(along(p.tex_coord.y, q.tex_coord.y))};
        v.color = {channel(p.color.r, q.color.r), channel(p.color.g, q.color.g), channel(p.color.b, q.color.b),
                   channel(p.color.a, q.color.a)};
        return v;
    };
    for (int side = 0; side < 4; ++side) {
        // How far inside the side's edge a corner lies.
        const auto depth = [&](const SDL_Vertex& v) -> double {
            switch (side) {
                case 0: return static_cast<double>(v.position.x) - box.x;
                case 1: return static_cast<double>(box.x) + box.w - v.position.x;
                case 2: return static_cast<double>(v.position.y) - box.y;
                default: return static_cast<double>(box.y) + box.h - v.position.y;
            }
        };
        std::size_t m = 0;
        // Rounding never adds more than one corner per cut to a convex polygon; held to the array all the same.
        for (std::size_t i = 0; i < n && m + 2 <= cut.size(); ++i) {
            const SDL_Vertex& p = polygon[i];
            const SDL_Vertex& q = polygon[(i + 1) % n];
            const double dp = depth(p), dq = depth(q);
            if (dp >= 0) cut[m++] = p;
            if ((dp >= 0) != (dq >= 0)) cut[m++] = mix(p, q, dp / (dp - dq));
        }
        polygon = cut;
        n = m;
        if (n < 3) return;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) take(polygon[0], polygon[i], polygon[i + 1]);
}

// Where each row of the kept pixels is not see-through, if known.
const TexelSpan* spansOf(const TextureCache::Entry& texture) {
    const bool known = texture.pixels && texture.spans.size() == static_cast<std::size_t>(texture.pixels->h);
    return known ? texture.spans.data() : nullptr;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, const FontFiles& fonts)
    : m_renderer(renderer),
      m_cache(renderer),
      m_pictures(m_cache, std::move(artDir)),
      m_text(m_cache, fonts),
      m_layout(m_text.measure()),
      m_toasts(renderer, m_pictures, m_text) {}

void SceneRenderer::clipTo(const std::optional<engine::WorldRect>& clip) {
    const engine::OutputBox box = m_view.clipBox(clip);
    const int x = static_cast<int>(std::lround(box.left)), y = static_cast<int>(std::lround(box.top));
    const SDL_Rect rect{x, y, std::max(0, static_cast<int>(std::lround(box.right)) - x),
                        std::max(0, static_cast<int>(std::lround(box.bottom)) - y)};
    if (m_clip && SDL_RectEquals(&*m_clip, &rect)) return;
    m_clip = rect;
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SceneRenderer::append(const Placement& placement, SDL_Color color, const std::vector<engine::ShapePoint>& points) {
    if (!finite(placement)) return;
    const auto vertex = [&](const engine::ShapePoint& p) {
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
    // What lies past the output is not drawn: a picture scaled a billion
    // times is cut down to the screen before SDL's int arithmetic sees it.
    const Bounds bounds = boundsOf(a, b, c);
    if (outside(bounds, m_reach)) return;
    if (splits <= 0) {
        const auto put = [this](const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r) {
            const std::size_t n = m_vertices.size();
            if (n >= 3 && mistakenForARectangle({m_vertices[n - 3], m_vertices[n - 2], m_vertices[n - 1]}, {p, q, r}))
                m_vertices.insert(m_vertices.end(), {p, p, p});
            m_vertices.insert(m_vertices.end(), {p, q, r});
        };
        if (inside(bounds, m_reach))
            put(a, b, c);
        else
            clipTriangle(a, b, c, m_reach, put);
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
                             const engine::ShapeRect& rect) {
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
    const bool asItIs = flip == 0 && source.w == texture->width && source.h == texture->height &&
                        std::lround(target.w) == source.w && std::lround(target.h) == source.h;
    // Into the software renderer's own pixels, skipping what is see-through:
    // SDL's way there blends every pixel, scaled ones through a temporary
    // surface and a generic loop.
    if (m_softwareTarget && texture->pixels) {
        // Where SDL's own copy of it would land.
        const bool copied = asItIs && plain;
        WideRect covered = wholePixels(target, source);
        if (!copied && !coveredPixels(target, covered)) return;
        // What was asked for before lands first.
        SDL_RenderFlush(m_renderer);
        if (blendPicture(m_softwareTarget, drawnArea(), texture->pixels,
                         {source, covered, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0, color,
                          spansOf(*texture), texture->opaque}))
            return;
    }
    // SDL's copies work in ints: so far out, the piece goes as triangles, cut to the output.
    if (farPastTheOutput(placement)) {
        engine::appendAsTriangles(m_points, rect);
        return;
    }
    // Nothing shows through an opaque picture drawn as it is: no blending.
    if (plain && texture->opaque) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_NONE);
    if (!plain) {
        SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture->texture, color.a);
    }
    if (asItIs) {
        const WideRect at = wholePixels(target, source);
        const SDL_Rect whole{static_cast<int>(at.x), static_cast<int>(at.y), source.w, source.h};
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
    if (m_softwareTarget) {
        WideRect rect;
        SDL_Rect inside;
        if (!coveredPixels(target, rect) || !intersect(rect, drawnArea(), inside)) return;
        // What was asked for before lands first.
        SDL_RenderFlush(m_renderer);
        if (color.a == 255 ? fillSolid(m_softwareTarget, inside, color) : blendFill(m_softwareTarget, inside, color))
            return;
    }
    // Cut to the output first: SDL's software fill works in ints.
    SDL_FRect shown;
    if (!SDL_IntersectFRect(&target, &m_reach, &shown)) return;
    if (color.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(m_renderer, &shown);
    if (color.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::coveredPixels(const SDL_FRect& target, WideRect& covered) const {
    // Same pixels as SDL's own fill.
    const std::int64_t left = pixelEdge(target.x), top = pixelEdge(target.y);
    covered = {left, top, pixelEdge(target.x + target.w) - left, pixelEdge(target.y + target.h) - top};
    return covered.w > 0 && covered.h > 0;
}

SDL_Rect SceneRenderer::drawnArea() const {
    SDL_Rect area{0, 0, 0, 0};
    if (!m_clip) return m_output;
    SDL_IntersectRect(&*m_clip, &m_output, &area);
    return area;
}

bool SceneRenderer::farPastTheOutput(const Placement& p) const {
    const Bounds b = boundsOf(p);
    return b.left < -kSafeReach || b.top < -kSafeReach || b.right > static_cast<float>(m_output.w) + kSafeReach ||
           b.bottom > static_cast<float>(m_output.h) + kSafeReach;
}

float SceneRenderer::rasterPixels(float pixels) const {
    return engine::shownRasterPixels(pixels, static_cast<float>(m_output.w), static_cast<float>(m_output.h));
}

bool SceneRenderer::blendTurned(const TextureCache::Entry& texture, const Placement& placement, SDL_Color color,
                                const engine::PictureShape& shape) {
    // What was asked for before lands first.
    SDL_RenderFlush(m_renderer);
    const SDL_Rect clip = drawnArea();
    for (const engine::ShapeRect& rect : shape.rects) {
        PictureQuad quad{placement.origin.x, placement.origin.y, placement.across.x, placement.across.y, placement.up.x,
                         placement.up.y,     rect.unitMin.x,     rect.unitMax.x,     rect.unitMin.y,     rect.unitMax.y,
                         rect.uvAtMin.x,     rect.uvAtMin.y,     rect.uvAtMax.x,     rect.uvAtMax.y,     color,
                         spansOf(texture)};
        if (quad.s1 < quad.s0) {
            std::swap(quad.s0, quad.s1);
            std::swap(quad.u0, quad.u1);
        }
        if (quad.t1 < quad.t0) {
            std::swap(quad.t0, quad.t1);
            std::swap(quad.v0, quad.v1);
        }
        // Every piece of one picture alike: the first says for all.
        if (!blendQuad(m_softwareTarget, clip, texture.pixels, quad)) return false;
    }
    return true;
}

bool SceneRenderer::onScreen(const Placement& p) const {
    if (!finite(p)) return false;
    if (!m_clip) return true;
    const SDL_FRect clip{static_cast<float>(m_clip->x), static_cast<float>(m_clip->y), static_cast<float>(m_clip->w),
                         static_cast<float>(m_clip->h)};
    return !outside(boundsOf(p), clip);
}

void SceneRenderer::drawShape(const TextureCache::Entry* texture, const Placement& placement, SDL_Color color,
                              const engine::PictureShape& shape) {
    if (!onScreen(placement)) return;
    const bool upright = std::fabs(placement.across.y) <= kUpright && std::fabs(placement.up.x) <= kUpright;
    // Turned, into the software renderer's own pixels: SDL's triangles are far slower there.
    if (!upright && shape.triangles.empty() && texture && texture->pixels && m_softwareTarget &&
        blendTurned(*texture, placement, color, shape))
        return;
    m_points.clear();
    for (const engine::ShapeRect& rect : shape.rects) {
        if (upright)
            copyRect(texture, placement, color, rect);
        else
            engine::appendAsTriangles(m_points, rect);
    }
    m_points.insert(m_points.end(), shape.triangles.begin(), shape.triangles.end());
    append(placement, color, m_points);
    flush(texture ? texture->texture : nullptr);
}

void SceneRenderer::drawPicture(const std::string& name, const Placement& placement, SDL_Color color,
                                const engine::PictureShape& shape) {
    // Off the screen (a long hall's far tables): not even rasterised.
    if (!onScreen(placement)) return;
    const auto* picture = m_pictures.picture(name, rasterPixels(engine::lengthOf(placement.across)),
                                             rasterPixels(engine::lengthOf(placement.up)));
    drawShape(picture, placement, picture ? color : kMissingPicture, shape);
}

void SceneRenderer::prefetch(const engine::Object& object, Vec2 size, const std::string& picture) {
    const Placement placement = m_view.placeCentred(object, size);
    if (onScreen(placement))
        m_pictures.prefetch(picture, rasterPixels(engine::lengthOf(placement.across)),
                            rasterPixels(engine::lengthOf(placement.up)));
}

void SceneRenderer::prefetchPictures() {
    for (const engine::Drawable& item : m_list.items()) {
        clipTo(item.clip);
        if (const auto shown = engine::shownPicture(item); shown && shown->drawn)
            prefetch(*shown->object, shown->size, *shown->name);
    }
    m_pictures.waitForFirstSights();
}

void SceneRenderer::drawWholePicture(const engine::Object& object, Vec2 size, const std::string& picture,
                                     engine::Color color, Vec2 textureOffset, bool flipX) {
    // Faded out entirely: nothing to see, nothing to rasterise.
    if (color.a <= 0) return;
    m_shape.clear();
    engine::appendWholePicture(m_shape, textureOffset, flipX);
    drawPicture(picture, m_view.placeCentred(object, size), sdlColor(color, color.a), m_shape);
}

void SceneRenderer::drawItem(const engine::Sprite& sprite) {
    drawWholePicture(sprite.object(), sprite.size, sprite.picture.name, sprite.color, sprite.textureOffset,
                     sprite.flipX);
}

void SceneRenderer::drawItem(const engine::ToolkitSprite& sprite) {
    drawWholePicture(sprite.object(), sprite.size, sprite.picture().name, sprite.color, {}, sprite.flipX);
}

void SceneRenderer::drawItem(const engine::FilledImage& image) {
    m_shape.clear();
    engine::appendFilledPart(m_shape, image.fillMethod, image.fillAmount, image.fillFromEnd);
    const Placement placement = m_view.placeCentred(image.object(), image.size);
    const SDL_Color color = sdlColor(image.color, image.color.a);
    if (image.picture.empty())
        drawShape(nullptr, placement, color, m_shape);
    else
        drawPicture(image.picture.name, placement, color, m_shape);
}

void SceneRenderer::drawItem(const engine::TextLabel& label) {
    const engine::FittedText& fit = m_layout.fit(label, m_view);
    if (fit.pixels <= 0) return;
    const float rasterEm =
        engine::labelRasterEm(m_view.labelEm(label) * fit.scale, fit.width / static_cast<float>(fit.pixels),
                              static_cast<float>(m_output.w), static_cast<float>(m_output.h));
    const SDL_Color colour = sdlColor(label.color, label.color.a);
    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        // Off the output: not even rasterised (its widest line and all its lines' height, to be sure).
        if (!onScreen(m_view.placeLabel(label, fit, i, fit.pixels, static_cast<int>(std::ceil(fit.width)),
                                        static_cast<int>(std::ceil(fit.height)))))
            continue;
        const int pixels = m_text.pixelSize(fit.lines[i], rasterEm);
        const auto* line = m_text.line(fit.lines[i], pixels, colour);
        if (!line) continue;
        m_shape.clear();
        engine::appendWholePicture(m_shape, {}, false);
        drawShape(line, m_view.placeLabel(label, fit, i, pixels, line->width, line->height), {255, 255, 255, colour.a},
                  m_shape);
    }
}

const engine::FittedText& SceneRenderer::labelFit(const engine::TextLabel& label, engine::Engine& engine) {
    if (const engine::Camera* camera = engine.mainCamera()) m_view.set(*camera, engine.screenSize(), m_area);
    return m_layout.fit(label, m_view);
}

void SceneRenderer::drawItem(const engine::ParticleEmitter& emitter) {
    const auto* texture = m_pictures.builtIn("particle-" + std::to_string(static_cast<int>(emitter.style)),
                                             engine::particleShape(emitter.style), kParticleRaster, kParticleRaster);
    if (!texture) return;
    const engine::ShapeRect whole{{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    m_points.clear();
    engine::appendAsTriangles(m_points, whole);
    // Into the software renderer's own pixels, like a turned picture.
    const bool direct = m_softwareTarget && texture->pixels;
    if (direct) {
        m_shape.clear();
        m_shape.rects.push_back(whole);
    }
    const float aspect = engine::particleAspect(emitter.style);
    const auto& particles = emitter.particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const engine::Particle& p = particles[i];
        if (p.size <= 0 || p.alpha <= 0) continue;
        const Placement placement =
            m_view.placeTurned(p.position, {p.size * aspect, p.size}, engine::particleAngle(emitter.style, p, i));
        if (!onScreen(placement)) continue;
        if (!m_particleArea.take(placement)) break;
        const SDL_Color colour = sdlColor(p.color, p.alpha);
        if (direct && blendTurned(*texture, placement, colour, m_shape)) continue;
        append(placement, colour, m_points);
    }
    flush(texture->texture);
}

int SceneRenderer::noticePixels(float areaHeight) { return std::max(11, static_cast<int>(areaHeight * 0.022f)); }

void SceneRenderer::drawNotice() {
    if (m_notice.empty()) return;
    // Small and at the top edge: for the grown-ups, not a thing for the child to tap.
    const int pixels = noticePixels(m_area.height);
    const engine::FittedText fit = ToastPainter::fitLine(m_text, engine::lookup({}, m_notice), pixels, m_area.width);
    const auto* line = fit.lines.empty() ? nullptr : m_text.line(fit.lines.front(), fit.pixels, {255, 255, 255, 255});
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

void SceneRenderer::clearBars() {
    // The game area's background covers all but the bars.
    WideRect covered;
    if (m_softwareTarget && coveredPixels({m_area.x, m_area.y, m_area.width, m_area.height}, covered) &&
        covered.x <= 0 && covered.y <= 0 && covered.x + covered.w >= m_softwareTarget->w &&
        covered.y + covered.h >= m_softwareTarget->h)
        return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::draw(engine::Engine& engine, const engine::GameArea& area) {
    m_area = area;
    int width = 0, height = 0;
    if (m_softwareTarget) {
        width = m_softwareTarget->w;
        height = m_softwareTarget->h;
    } else {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    }
    m_output = {0, 0, width, height};
    m_particleArea.begin(static_cast<float>(width) * static_cast<float>(height));
    m_reach = {-kReachMargin, -kReachMargin, static_cast<float>(width) + 2 * kReachMargin,
               static_cast<float>(height) + 2 * kReachMargin};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    clearBars();
    m_pictures.takeFinished();
    drawScene(engine, false);
    if (engine::Engine* overlay = engine.overlay().engine()) drawScene(*overlay, true);
    m_toasts.draw(engine.bridge().toasts(), engine.time().realTime, area);
    drawNotice();
    m_cache.endFrame();
}

void SceneRenderer::drawScene(engine::Engine& engine, bool over) {
    const engine::Camera* camera = engine.mainCamera();
    if (camera) m_view.set(*camera, engine.screenSize(), m_area);
    m_clip.reset();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const engine::Color background = camera ? camera->background : engine::Color{0.2f, 0.2f, 0.2f, 1};
    // Plain-colour shapes blend by the renderer's own mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    fillRect({m_area.x, m_area.y, m_area.width, m_area.height}, sdlColor(background, over ? background.a : 1));

    if (camera) {
        m_list.collect(engine.scene());
        prefetchPictures();
        for (const engine::Drawable& item : m_list.items()) {
            clipTo(item.clip);
            engine::visitDrawable(item, [this](const auto& component) { drawItem(component); });
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

}  // namespace desktop
