#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

// The SVG document rasterised to fit width x height pixels, keeping its own
// shape; null when SDL_image cannot read it. The caller frees the surface.
SDL_Surface* rasteriseSvg(const std::string& svg, int width, int height);

}  // namespace desktop
