#include "desktop/PictureLibrary.h"

#include <algorithm>
#include <cmath>

#include "desktop/SvgRaster.h"
#include "platform/render/RasterSize.h"

namespace desktop {

namespace fs = std::filesystem;

PictureLibrary::PictureLibrary(TextureCache& cache, fs::path artDir)
    : m_cache(cache), m_files(std::move(artDir)), m_workers(cache.format()) {}

// Kind "picture:", name "cup" and 64 by 32 give "picture:cup@64x32".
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

namespace {

// Rounds to the nearest pixel within 1 and kLargestRaster: 40.6 gives 41, while 0.3, zero and
// negative sizes give 1.
int exactPixels(float pixels) {
    return pixels > 1 ? static_cast<int>(std::min<float>(std::lround(pixels), engine::kLargestRaster)) : 1;
}

}  // namespace

// Width and height are the size asked for, which can exceed the surface's own when a plain shade
// was kept at its proof's size. Recording the asked size keeps m_sizes in step with the key.
const TextureCache::Entry* PictureLibrary::keep(const std::string& key, const std::string& name,
                                                PreparedRaster raster, int width, int height) {
    const auto* entry = m_cache.add(key, raster, width, height);
    if (!entry) return nullptr;
    m_rasters.push_back({width, height});
    m_sizes[name].push_back({width, height});
    return entry;
}

const TextureCache::Entry* PictureLibrary::picture(const std::string& name, float pixelWidth, float pixelHeight) {
    const int width = exactPixels(pixelWidth), height = exactPixels(pixelHeight);
    if (const auto* cached = m_cache.find(sizedKey("picture:", name, width, height))) return cached;
    // m_key still holds the exact-size key from the lookup above; nearestRaster below may
    // overwrite it, so this has to come first.
    const bool steady = m_steady.steady(m_key, m_cache.frame());
    const std::string* svg = m_files.document(name);
    if (!svg) return nullptr;
    const TextureCache::Entry* stand = nearestRaster(name, width, height);
    if (!stand) {
        // First sight: most pictures hold still, so exactly the drawn size, now.
        PreparedRaster raster = rasterisePicture(*svg, width, height, m_cache.format());
        if (!raster.surface) {
            m_files.refuse(name, "is not an SVG picture that can be read");
            return nullptr;
        }
        return keep(sizedKey("picture:", name, width, height), name, raster, width, height);
    }
    const int wantedWidth = steady ? width : engine::rasterSize(pixelWidth);
    const int wantedHeight = steady ? height : engine::rasterSize(pixelHeight);
    // While the size is changing, several frames can share one of these sizes, so it may be cached
    // already. If not, posting it again each frame is harmless: a pending key is ignored.
    const std::string& key = sizedKey("picture:", name, wantedWidth, wantedHeight);
    if (const auto* cached = m_cache.find(key)) return cached;
    m_workers.post(key, name, svg, wantedWidth, wantedHeight);
    return stand;
}

void PictureLibrary::prefetch(const std::string& name, float pixelWidth, float pixelHeight) {
    const int width = exactPixels(pixelWidth), height = exactPixels(pixelHeight);
    if (nearestRaster(name, width, height)) return;
    const std::string* svg = m_files.document(name);
    if (!svg) return;
    m_workers.post(sizedKey("picture:", name, width, height), name, svg, width, height);
    m_firstSightsPosted = true;
}

void PictureLibrary::waitForFirstSights() {
    if (!m_firstSightsPosted) return;
    m_firstSightsPosted = false;
    finishRasters();
}

void PictureLibrary::finishRasters() {
    // Waits for every job, not just the first sights, because the workers keep no separate count
    // of those.
    m_workers.waitForAll();
    takeFinished();
}

void PictureLibrary::takeFinished() {
    m_workers.takeFinished(m_done);
    for (RasterWorkers::Done& done : m_done) {
        // One that cannot be read is refused when it is drawn at first sight.
        if (done.raster.surface) keep(done.key, done.name, done.raster, done.width, done.height);
    }
    m_done.clear();
}

// Picks the smallest sum of width and height differences. For 100x100 with rasters of 40x40, 60x60
// and 180x180, the first is too small (80 < 100), the others are 80 and 160 away, so 60x60 wins.
const TextureCache::Entry* PictureLibrary::nearestRaster(const std::string& name, int width, int height) {
    const auto found = m_sizes.find(name);
    if (found == m_sizes.end()) return nullptr;
    std::vector<Raster>& sizes = found->second;
    std::optional<Raster> best;
    long bestGap = 0;
    // Sizes the cache has dropped since are forgotten here too. Looking
    // does not count as a use: sizes nobody draws still run out.
    std::erase_if(sizes, [&](const Raster& size) {
        if (!m_cache.peek(sizedKey("picture:", name, size.width, size.height))) return true;
        // Much smaller, it would show as a blur or a flat box: no stand-in.
        if (size.width * 2 < width || size.height * 2 < height) return false;
        const long gap = std::labs(static_cast<long>(size.width) - width) + std::labs(static_cast<long>(size.height) - height);
        if (!best || gap < bestGap) {
            // A copy, not a pointer: erase_if moves the elements as it removes others.
            best = size;
            bestGap = gap;
        }
        return false;
    });
    return best ? m_cache.find(sizedKey("picture:", name, best->width, best->height)) : nullptr;
}

const TextureCache::Entry* PictureLibrary::builtIn(const std::string& key, const std::string& svg, int width,
                                                   int height) {
    const std::string& cacheKey = sizedKey("builtin:", key, width, height);
    if (const auto* cached = m_cache.find(cacheKey)) return cached;
    SDL_Surface* surface = rasteriseSvg(svg, width, height);
    if (!surface) return nullptr;
    m_rasters.push_back({width, height});
    return m_cache.add(cacheKey, surface);
}

}  // namespace desktop
