// Makes a square PNG of an SVG picture with the game's own rasteriser, so
// the icon's PNG sizes come from its one SVG at build time.
//
//   tb_svg_png PICTURE.svg SIZE OUT.png

#include <SDL_image.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/SvgRaster.h"

namespace {

constexpr int kLargestSize = 4096;

// Returns 1 so that main can print the reason and exit with a failure status in one statement.
int fail(const std::string& message) {
    std::cerr << "tb_svg_png: " << message << '\n';
    return 1;
}

}  // namespace

// Writing comes last, so a failure in the arguments, the reading or the rasterising leaves an
// existing OUT.png as it was.
int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: tb_svg_png PICTURE.svg SIZE OUT.png");
    const std::string_view sizeText(argv[2]);
    int size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // from_chars stops at the first character that doesn't fit without reporting an error, so
    // "64px" gives 64 and only the end check refuses it. Overflow sets error, while "-5" parses
    // and fails the range check.
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kLargestSize)
        return fail("SIZE must be a whole number of pixels from 1 to " + std::to_string(kLargestSize) + ", not \"" +
                    std::string(sizeText) + "\"");

    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return fail(std::string("cannot read ") + argv[1]);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // The surface is owned here, so every return below frees it.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(desktop::rasteriseSvg(svg, size, size),
                                                                       SDL_FreeSurface);
    if (!picture) return fail(std::string(argv[1]) + " is not an SVG picture");
    // With SIZE 64, a 64x32 surface is refused rather than saved as an icon that isn't square.
    if (picture->w != size || picture->h != size)
        return fail(std::string(argv[1]) + " is not square: it comes out " + std::to_string(picture->w) + "x" +
                    std::to_string(picture->h));
    if (IMG_SavePNG(picture.get(), argv[3]) != 0)
        return fail(std::string("cannot write ") + argv[3] + " (" + IMG_GetError() + ")");
    return 0;
}
