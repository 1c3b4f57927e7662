#include "desktop/SvgRaster.h"

#include <SDL_image.h>

namespace desktop {

SDL_Surface* rasteriseSvg(const std::string& svg, int width, int height) {
    // Not even an SVG element: not worth the library's time (it also leaks a little on such text).
    if (svg.find("<svg") == std::string::npos) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (surface && (surface->w <= 0 || surface->h <= 0)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace desktop
