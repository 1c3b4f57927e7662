#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace desktop {

// Textures of one renderer by key (a picture's name and pixel size, a line of
// text and its size). A texture not used for a while is dropped, so sizes a
// tween passed through and texts that changed do not pile up.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        // Every pixel fully covered: drawn without blending when not see-through.
        bool opaque = false;
        // Every pixel the same: drawn as a filled rectangle of that colour.
        std::optional<SDL_Color> uniform;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the key has no texture yet.
    const Entry* find(const std::string& key);
    // Makes a texture of the surface and frees the surface; null when SDL refuses.
    const Entry* add(const std::string& key, SDL_Surface* surface);
    // Counts a frame and drops what went unused for kKeepFrames.
    void endFrame();
    std::uint64_t frame() const { return m_frame; }

    static constexpr std::uint64_t kKeepFrames = 120;

private:
    SDL_Renderer* m_renderer;
    // The renderer's own pixel format: textures in it are copied without
    // swapping channels.
    Uint32 m_format = SDL_PIXELFORMAT_UNKNOWN;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_frame = 0;
};

}  // namespace desktop
