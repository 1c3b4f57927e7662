#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/SteadySizes.h"
#include "desktop/TextureCache.h"
#include "platform/render/PictureFiles.h"

namespace desktop {

// Pictures by name from the art folder (<name>.svg), each file read once and
// rasterised for the pixel size it is drawn at. A picture that keeps its size
// from one frame to the next gets a raster of exactly that size, which is
// copied without scaling; one whose size changes (a tween) uses the ladder
// of sizes of engine::rasterSize meanwhile, so it needs a handful of rasters, not one
// a frame.
class PictureLibrary {
public:
    struct Raster {
        int width, height;
    };

    PictureLibrary(TextureCache& cache, std::filesystem::path artDir);

    // The picture for a rectangle of about pixelWidth x pixelHeight; null when
    // it cannot be drawn (a name that is not plain, no file, not an SVG it can
    // read), with one log line per name the first time.
    const TextureCache::Entry* picture(const std::string& name, float pixelWidth, float pixelHeight);
    // An SVG of the program's own, e.g. a particle's shape, under its own key.
    const TextureCache::Entry* builtIn(const std::string& key, const std::string& svg, int width, int height);

    // Every rasterisation so far, oldest first: for tools and tests.
    const std::vector<Raster>& rasters() const { return m_rasters; }

    // New raster pixels one frame may make (a quarter of a screen) before
    // pictures make do with a raster of another size.
    static constexpr long kPixelsPerFrame = 250'000;

private:
    // The cache key of a picture at a raster size, in a buffer kept for it:
    // valid until the next call.
    const std::string& sizedKey(const char* kind, const std::string& name, int width, int height);
    // The raster size to use for a picture asked for at exactly width x height.
    std::pair<int, int> chooseSize(const std::string& name, int width, int height, float pixelWidth, float pixelHeight);
    // The cached raster of this picture closest in size; null if none.
    const TextureCache::Entry* nearestRaster(const std::string& name, int width, int height);
    // Takes the surface.
    const TextureCache::Entry* rasterise(const std::string& key, SDL_Surface* surface, int width, int height);

    TextureCache& m_cache;
    engine::PictureFiles m_files;
    std::vector<Raster> m_rasters;
    std::string m_key;
    SteadySizes m_steady;
    // The sizes each picture was rasterised at.
    std::unordered_map<std::string, std::vector<Raster>> m_sizes;
    std::uint64_t m_budgetFrame = ~std::uint64_t{0};
    long m_pixelsLeft = 0;
};

}  // namespace desktop
