// Any bytes as a picture file: what the cost check lets through is
// rasterised as the game would first see it (a small proof, then the size
// drawn), without a crash, a hang or a sanitizer report; what it refuses
// comes with a reason.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/RasterWorkers.h"
#include "desktop/SvgRaster.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/SvgCost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > engine::PictureFiles::kLargestFile) return 0;
    const std::string svg(reinterpret_cast<const char*>(data), size);
    if (!engine::svgCostProblem(svg).empty()) return 0;
    // Larger than the proof's area, so both rasters are made.
    for (const auto& [width, height] : {std::pair{300, 260}, std::pair{7, 3}}) {
        desktop::PreparedRaster raster = desktop::rasterisePicture(svg, width, height, SDL_PIXELFORMAT_ARGB8888);
        SDL_FreeSurface(raster.surface);
    }
    return 0;
}
