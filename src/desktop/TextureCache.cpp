#include "desktop/TextureCache.h"

namespace desktop {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : m_entries) SDL_DestroyTexture(entry.texture);
}

const TextureCache::Entry* TextureCache::find(const std::string& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) return nullptr;
    found->second.lastUsed = m_frame;
    return &found->second;
}

const TextureCache::Entry* TextureCache::add(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto& entry = m_entries[key];
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = {texture, width, height, m_frame};
    return &entry;
}

void TextureCache::endFrame() {
    ++m_frame;
    std::erase_if(m_entries, [this](auto& item) {
        if (m_frame - item.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace desktop
