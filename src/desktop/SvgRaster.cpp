#include "desktop/SvgRaster.h"

#include <SDL_image.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <vector>

namespace desktop {

namespace {

// A size or view box holds four numbers: longer than this it is not one
// the game draws (60,000 spaces in a viewBox once took a raster thread's stack).
constexpr std::size_t kLongestSizing = 256;

constexpr std::array<const char*, 4> kSizing = {"width", "height", "preserveAspectRatio", "viewBox"};

// Writes the document to a string, as it was read.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// The numbers of an attribute (apart by spaces or commas, each perhaps with a
// unit after it), when it holds exactly `count` of them; else fewer or none.
std::vector<double> numbersIn(const std::string& text, std::size_t count) {
    std::vector<double> numbers;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string piece;
    while (in >> piece) {
        for (std::size_t comma; (comma = piece.find(',')) != std::string::npos;) piece[comma] = ' ';
        std::istringstream parts(piece);
        parts.imbue(std::locale::classic());
        for (std::string part; parts >> part;) {
            std::istringstream number(part);
            number.imbue(std::locale::classic());
            double value = 0;
            if (!(number >> value) || !std::isfinite(value) || numbers.size() == count) return {};
            numbers.push_back(value);
        }
    }
    return numbers;
}

}  // namespace

std::string stretchedSvg(const std::string& svg, int width, int height) {
    pugi::xml_document document;
    // Read without recursion, whatever the document's depth or length.
    if (!document.load_buffer(svg.data(), svg.size())) return {};
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "svg") != 0) return {};
    // One root, as XML has it (the reader takes a fragment of several).
    for (pugi::xml_node next = root.next_sibling(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element) return {};
    for (const char* name : kSizing)
        if (std::strlen(root.attribute(name).value()) > kLongestSizing) return {};
    // A view box is four numbers, the last two above 0: one that is not counts
    // as none. Written again in plain numbers, as the rasteriser reads them.
    std::vector<double> box = numbersIn(root.attribute("viewBox").value(), 4);
    if (box.size() != 4 || !(box[2] > 0) || !(box[3] > 0)) {
        const auto w = numbersIn(root.attribute("width").value(), 1), h = numbersIn(root.attribute("height").value(), 1);
        // Without a viewBox or a size there is nothing to stretch from (and
        // the library leaks a little on such a picture when it draws nothing).
        if (w.size() != 1 || h.size() != 1 || !(w[0] > 0) || !(h[0] > 0)) return {};
        box = {0, 0, w[0], h[0]};
    }
    std::ostringstream viewBox;
    viewBox.imbue(std::locale::classic());
    viewBox.precision(9);
    viewBox << box[0] << ' ' << box[1] << ' ' << box[2] << ' ' << box[3];
    // Every one of them: a root may name an attribute twice. The rasteriser
    // takes an svg inside the picture for the root again, and its size for
    // the picture's: an inner one keeps none of its own.
    for (pugi::xml_node node = root; node;) {
        if (std::strcmp(node.name(), "svg") == 0)
            for (const char* name : kSizing)
                while (node.remove_attribute(name)) {
                }
        // The next element in document order, without recursion.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        node = node && node != root ? node.next_sibling() : pugi::xml_node();
    }
    // The rasteriser ends a tag at its first '>', even inside quotes: a root
    // attribute holding one would hide the root (and the library leaks a
    // little on a picture without one). None that draws holds one.
    for (pugi::xml_attribute at = root.first_attribute(); at;) {
        const pugi::xml_attribute next = at.next_attribute();
        if (std::strchr(at.value(), '>')) root.remove_attribute(at);
        at = next;
    }
    root.append_attribute("viewBox") = viewBox.str().c_str();
    root.append_attribute("width") = width;
    root.append_attribute("height") = height;
    root.append_attribute("preserveAspectRatio") = "none";
    StringWriter out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.text;
}

SDL_Surface* rasteriseSvg(const std::string& original, int width, int height) {
    // Not even an SVG element: not worth the library's time (it also leaks a little on such text).
    if (original.find("<svg") == std::string::npos) return nullptr;
    // The library keeps the picture's shape inside the size asked for; the
    // game stretches a picture over its rectangle, so the raster is made
    // stretched, at exactly the size it is drawn.
    const std::string svg = stretchedSvg(original, width, height);
    if (svg.empty()) return nullptr;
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
