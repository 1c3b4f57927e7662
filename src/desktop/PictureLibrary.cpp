#include "desktop/PictureLibrary.h"

#include <algorithm>
#include <cmath>

#include "desktop/SvgRaster.h"
#include "platform/render/RasterSize.h"

namespace desktop {

namespace fs = std::filesystem;

PictureLibrary::PictureLibrary(TextureCache& cache, fs::path artDir) : m_cache(cache), m_files(std::move(artDir)) {}

const std::string& PictureLibrary::sizedKey(const char* kind, const std::string& name, int width, int height) {
    // Filled in place: once it has grown, a frame of pictures allocates nothing.
    m_key.assign(kind);
    m_key += name;
    m_key += '@';
    m_key += std::to_string(width);
    m_key += 'x';
    m_key += std::to_string(height);
    return m_key;
}

const TextureCache::Entry* PictureLibrary::rasterise(const std::string& key, SDL_Surface* surface, int width,
                                                     int height) {
    m_rasters.push_back({width, height});
    return m_cache.add(key, surface);
}

std::pair<int, int> PictureLibrary::chooseSize(const std::string& name, int width, int height, float pixelWidth,
                                               float pixelHeight) {
    const std::string& exactKey = sizedKey("picture:", name, width, height);
    if (m_cache.find(exactKey)) return {width, height};
    // Still at the size it had last frame: worth a raster of its own.
    if (m_steady.steady(exactKey, m_cache.frame())) return {width, height};
    return {engine::rasterSize(pixelWidth), engine::rasterSize(pixelHeight)};
}

const TextureCache::Entry* PictureLibrary::picture(const std::string& name, float pixelWidth, float pixelHeight) {
    const auto exact = [](float pixels) {
        return pixels > 1 ? static_cast<int>(std::min<float>(std::lround(pixels), engine::kLargestRaster)) : 1;
    };
    const auto [width, height] = chooseSize(name, exact(pixelWidth), exact(pixelHeight), pixelWidth, pixelHeight);
    const std::string& key = sizedKey("picture:", name, width, height);
    if (const auto* cached = m_cache.find(key)) return cached;
    const std::string* svg = m_files.document(name);
    if (!svg) return nullptr;
    // Past this frame's share of new rasters, a raster it has already (of
    // another size, scaled) does until a later frame: no frame waits for many.
    if (m_cache.frame() != m_budgetFrame) {
        m_budgetFrame = m_cache.frame();
        m_pixelsLeft = kPixelsPerFrame;
    }
    if (m_pixelsLeft <= 0)
        if (const auto* stand = nearestRaster(name, width, height)) return stand;
    m_pixelsLeft -= static_cast<long>(width) * height;
    SDL_Surface* surface = rasteriseSvg(*svg, width, height);
    if (!surface) {
        m_files.refuse(name, "is not an SVG picture that can be read");
        return nullptr;
    }
    m_sizes[name].push_back({width, height});
    return rasterise(sizedKey("picture:", name, width, height), surface, width, height);
}

const TextureCache::Entry* PictureLibrary::nearestRaster(const std::string& name, int width, int height) {
    const auto found = m_sizes.find(name);
    if (found == m_sizes.end()) return nullptr;
    std::vector<Raster>& sizes = found->second;
    const TextureCache::Entry* best = nullptr;
    long bestGap = 0;
    // Sizes the cache has dropped since are forgotten here too.
    std::erase_if(sizes, [&](const Raster& size) {
        const auto* entry = m_cache.find(sizedKey("picture:", name, size.width, size.height));
        if (!entry) return true;
        // Much smaller, it would show as a blur or a flat box: no stand-in.
        if (size.width * 2 < width || size.height * 2 < height) return false;
        const long gap =
            std::labs(static_cast<long>(size.width) - width) + std::labs(static_cast<long>(size.height) - height);
        if (!best || gap < bestGap) {
            best = entry;
            bestGap = gap;
        }
        return false;
    });
    return best;
}

const TextureCache::Entry* PictureLibrary::builtIn(const std::string& key, const std::string& svg, int width,
                                                   int height) {
    const std::string& cacheKey = sizedKey("builtin:", key, width, height);
    if (const auto* cached = m_cache.find(cacheKey)) return cached;
    SDL_Surface* surface = rasteriseSvg(svg, width, height);
    return surface ? rasterise(cacheKey, surface, width, height) : nullptr;
}

}  // namespace desktop
