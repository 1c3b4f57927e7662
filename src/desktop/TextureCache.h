#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/SurfaceBlend.h"

namespace desktop {

// A surface made ready to become a texture: in the renderer's pixel format,
// with what its pixels have in common found out. Made on any thread.
struct PreparedRaster {
    SDL_Surface* surface = nullptr;
    // Every pixel fully covered: drawn without blending when not see-through.
    bool opaque = false;
    // Every pixel the same: drawn as a filled rectangle of that colour.
    std::optional<SDL_Color> uniform;
    // Where each row is not see-through; empty when the surface has no alpha.
    std::vector<TexelSpan> spans;
};

// Takes the surface (null stays null); format SDL_PIXELFORMAT_UNKNOWN keeps the surface's own.
PreparedRaster prepareRaster(SDL_Surface* surface, Uint32 format);

// Textures of one renderer by key (a picture's name and pixel size, a line of
// text and its size). A texture not used for a while is dropped, so sizes a
// tween passed through and texts that changed do not pile up.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        // The size it stands for; a one-colour picture's texture may be smaller.
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
        std::optional<SDL_Color> uniform;
        // The texture's pixels too, when the cache keeps them (see keepPixels),
        // and where each of their rows is not see-through.
        SDL_Surface* pixels = nullptr;
        std::vector<TexelSpan> spans;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the key has no texture yet; counts as a use.
    const Entry* find(const std::string& key);
    // The same without counting as a use.
    const Entry* peek(const std::string& key) const;
    // Makes a texture of the surface and frees the surface; null when SDL refuses.
    const Entry* add(const std::string& key, SDL_Surface* surface);
    // The same for a prepared one, which stands for width x height (its own
    // size when 0).
    const Entry* add(const std::string& key, PreparedRaster raster, int width = 0, int height = 0);
    // Keep each new texture's pixels beside it, for a renderer that draws
    // into a surface of its own (SDL's software one): copies can then be
    // blended in directly.
    void keepPixels(bool keep) { m_keepPixels = keep; }
    // Counts a frame and drops what went unused for kKeepFrames.
    void endFrame();
    std::uint64_t frame() const { return m_frame; }
    std::size_t count() const { return m_entries.size(); }
    // The pixels the kept textures stand for, all together: for tests.
    double pixelCount() const;
    // The renderer's own pixel format: textures in it are copied without
    // swapping channels.
    Uint32 format() const { return m_format; }

    static constexpr std::uint64_t kKeepFrames = 120;

private:
    SDL_Renderer* m_renderer;
    Uint32 m_format = SDL_PIXELFORMAT_UNKNOWN;
    bool m_keepPixels = false;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_frame = 0;
};

}  // namespace desktop
