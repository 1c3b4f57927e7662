#include "desktop/TextureCache.h"

namespace desktop {

namespace {

// Whether every pixel is opaque, and the one colour they all have, if so.
struct Coverage {
    bool opaque = true;
    std::optional<SDL_Color> uniform;
};

Coverage coverageOf(SDL_Surface* surface) {
    Coverage coverage;
    if (SDL_LockSurface(surface) != 0) return {false, std::nullopt};
    const auto* bytes = static_cast<const Uint8*>(surface->pixels);
    bool same = surface->w > 0 && surface->h > 0;
    Uint32 first = 0;
    if (same) SDL_memcpy(&first, bytes, sizeof first);
    const Uint32 alphaMask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (alphaMask && (row[x] & alphaMask) != alphaMask) coverage.opaque = false;
            if (row[x] != first) same = false;
        }
    }
    SDL_UnlockSurface(surface);
    if (same) {
        SDL_Color c;
        SDL_GetRGBA(first, surface->format, &c.r, &c.g, &c.b, &c.a);
        coverage.uniform = c;
    }
    return coverage;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        m_format = info.texture_formats[0];
}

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
    if (m_format != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != m_format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, m_format, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    const Coverage coverage = coverageOf(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto& entry = m_entries[key];
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = {texture, width, height, m_frame, coverage.opaque, coverage.uniform};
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
