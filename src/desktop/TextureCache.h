#pragma once

#include <SDL.h>

#include <cstdint>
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
    };

    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the key has no texture yet.
    const Entry* find(const std::string& key);
    // Makes a texture of the surface and frees the surface; null when SDL refuses.
    const Entry* add(const std::string& key, SDL_Surface* surface);
    // Counts a frame and drops what went unused for kKeepFrames.
    void endFrame();

    static constexpr std::uint64_t kKeepFrames = 120;

private:
    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_frame = 0;
};

}  // namespace desktop
