#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/RasterWorkers.h"
#include "desktop/SteadySizes.h"
#include "desktop/TextureCache.h"
#include "platform/render/PictureFiles.h"

namespace desktop {

// Pictures by name from the art folder (<name>.svg), each file read once and
// rasterised for the pixel size it is drawn at. A picture seen for the first
// time is rasterised at exactly its drawn size before it is drawn (those of
// one frame side by side, see prefetch). Once it has a raster, another size
// is made on worker threads while the nearest raster it has stands in, scaled,
// so no frame waits for it: exactly the drawn size once that holds still from
// one frame to the next, meanwhile (a tween) the next size of the ladder of
// engine::rasterSize, so a tween needs a handful of rasters, not one a frame.
// A raster less than half the size never stands in: it would show as a blur.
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
    // Starts rasterising a picture that has no raster yet for a rectangle of
    // that size, on the worker threads; waitForFirstSights waits for all so started.
    void prefetch(const std::string& name, float pixelWidth, float pixelHeight);
    void waitForFirstSights();
    // Takes in the rasters the workers have finished: once a frame, before drawing.
    void takeFinished();
    // Waits for every raster in the making and takes it in.
    void finishRasters();
    // An SVG of the program's own, e.g. a particle's shape, under its own key.
    const TextureCache::Entry* builtIn(const std::string& key, const std::string& svg, int width, int height);

    // Every rasterisation taken in so far, oldest first: for tools and tests.
    const std::vector<Raster>& rasters() const { return m_rasters; }

private:
    // The cache key of a picture at a raster size, in a buffer kept for it:
    // valid until the next call.
    const std::string& sizedKey(const char* kind, const std::string& name, int width, int height);
    // The cached raster of this picture closest in size; null if none.
    const TextureCache::Entry* nearestRaster(const std::string& name, int width, int height);
    const TextureCache::Entry* keep(const std::string& key, const std::string& name, PreparedRaster raster,
                                    int width, int height);

    TextureCache& m_cache;
    engine::PictureFiles m_files;
    std::vector<Raster> m_rasters;
    std::string m_key;
    SteadySizes m_steady;
    // The sizes each picture was rasterised at.
    std::unordered_map<std::string, std::vector<Raster>> m_sizes;
    // After the documents (m_files) they read.
    RasterWorkers m_workers;
    std::vector<RasterWorkers::Done> m_done;
    bool m_firstSightsPosted = false;
};

}  // namespace desktop
