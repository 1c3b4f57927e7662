#include "desktop/PictureLibrary.h"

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

const TextureCache::Entry* PictureLibrary::picture(const std::string& name, float pixelWidth, float pixelHeight) {
    const int width = engine::rasterSize(pixelWidth), height = engine::rasterSize(pixelHeight);
    const std::string& key = sizedKey("picture:", name, width, height);
    if (const auto* cached = m_cache.find(key)) return cached;
    const std::string* svg = m_files.document(name);
    if (!svg) return nullptr;
    SDL_Surface* surface = rasteriseSvg(*svg, width, height);
    if (!surface) {
        m_files.refuse(name, "is not an SVG picture that can be read");
        return nullptr;
    }
    return rasterise(key, surface, width, height);
}

const TextureCache::Entry* PictureLibrary::builtIn(const std::string& key, const std::string& svg, int width,
                                                   int height) {
    const std::string& cacheKey = sizedKey("builtin:", key, width, height);
    if (const auto* cached = m_cache.find(cacheKey)) return cached;
    SDL_Surface* surface = rasteriseSvg(svg, width, height);
    return surface ? rasterise(cacheKey, surface, width, height) : nullptr;
}

}  // namespace desktop
