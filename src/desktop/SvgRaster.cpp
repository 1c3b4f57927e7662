#include "desktop/SvgRaster.h"

#include <SDL_image.h>

#include <regex>

namespace desktop {

namespace {

std::string attribute(const std::string& tag, const char* name) {
    const std::regex pattern(std::string("\\s") + name + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
    std::smatch found;
    if (!std::regex_search(tag, found, pattern)) return {};
    return found[2].matched ? found[2].str() : found[3].str();
}

}  // namespace

std::string stretchedSvg(const std::string& svg, int width, int height) {
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return svg;
    std::string tag = svg.substr(open, close - open);
    std::string viewBox = attribute(tag, "viewBox");
    if (viewBox.empty()) {
        const std::string w = attribute(tag, "width"), h = attribute(tag, "height");
        // Without a viewBox or a size there is nothing to stretch from.
        if (w.empty() || h.empty()) return svg;
        viewBox = "0 0 " + w + " " + h;
    }
    static const std::regex sizing("\\s(width|height|preserveAspectRatio|viewBox)\\s*=\\s*(\"[^\"]*\"|'[^']*')");
    tag = std::regex_replace(tag, sizing, "");
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    tag += " viewBox=\"" + viewBox + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
    if (selfClosing) tag += '/';
    return svg.substr(0, open) + tag + svg.substr(close);
}

SDL_Surface* rasteriseSvg(const std::string& original, int width, int height) {
    // Not even an SVG element: not worth the library's time (it also leaks a little on such text).
    if (original.find("<svg") == std::string::npos) return nullptr;
    // The library keeps the picture's shape inside the size asked for; the
    // game stretches a picture over its rectangle, so the raster is made
    // stretched, at exactly the size it is drawn.
    const std::string svg = stretchedSvg(original, width, height);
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
