#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

// The SVG document rasterised at exactly width x height pixels, stretched
// to fill them as the game draws pictures over their rectangles; null when
// SDL_image cannot read it. The caller frees the surface.
SDL_Surface* rasteriseSvg(const std::string& svg, int width, int height);

// The document with its root element set to draw its viewBox (or else its
// width and height) stretched over width x height; empty when it is not an
// XML document with an svg root, has neither a viewBox nor a size, or its
// size is not one a picture could have.
std::string stretchedSvg(const std::string& svg, int width, int height);

}  // namespace desktop
