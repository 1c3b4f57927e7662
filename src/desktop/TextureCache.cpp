/*
 * Turns surfaces into textures for one renderer and keeps them by key until they go unused for too
 * long. prepareRaster converts and scans the pixels without touching the renderer, and add then
 * uploads the result and stores what the scan found. Both take ownership of the surface they are
 * given, also when they fail. A lookup with find stamps the entry with the current frame, and
 * endFrame compares that stamp with its own count to decide what to drop.
 */
#include "desktop/TextureCache.h"

#include <algorithm>

namespace desktop {

PreparedRaster prepareRaster(SDL_Surface* surface, Uint32 format) {
    if (!surface) return {};
    if (format != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        // The source is freed whether or not the conversion worked, so a failure leaves nothing
        // for the caller to free.
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return {};
    }
    PreparedRaster prepared{surface, true, std::nullopt, {}};
    // Pixels that cannot be read are claimed to be neither opaque nor uniform; the surface itself
    // can still become a texture.
    if (SDL_LockSurface(surface) != 0) return {surface, false, std::nullopt, {}};
    const auto* bytes = static_cast<const Uint8*>(surface->pixels);
    // An empty surface has no first pixel to compare with.
    bool same = surface->w > 0 && surface->h > 0;
    Uint32 first = 0;
    if (same) SDL_memcpy(&first, bytes, sizeof first);
    const Uint32 alphaMask = surface->format->Amask;
    // Texel columns are kept in 16 bits.
    const bool spanned = alphaMask && surface->w <= UINT16_MAX;
    if (spanned) prepared.spans.resize(static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by pitch, as they may be padded beyond their width. Pixels are read as 32
        // bits, so the format has to have four bytes a pixel.
        const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // The span is half open and ignores gaps: with columns 2, 3 and 5 covered it is 2 to 6. A
        // row with nothing covered leaves seenEnd at 0 and keeps its default span.
        int seenFirst = surface->w, seenEnd = 0;
        for (int x = 0; x < surface->w; ++x) {
            if (alphaMask && (row[x] & alphaMask) != alphaMask) prepared.opaque = false;
            if (row[x] & alphaMask) {
                seenFirst = std::min(seenFirst, x);
                seenEnd = x + 1;
            }
            // Raw values are compared, so see-through pixels with different hidden colours count
            // as different.
            if (row[x] != first) same = false;
        }
        if (spanned && seenEnd > 0)
            prepared.spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(seenFirst),
                                                           static_cast<std::uint16_t>(seenEnd)};
    }
    SDL_UnlockSurface(surface);
    if (same) {
        SDL_Color c;
        SDL_GetRGBA(first, surface->format, &c.r, &c.g, &c.b, &c.a);
        prepared.uniform = c;
    }
    return prepared;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info;
    // If the renderer cannot be asked, the format stays unknown and prepareRaster converts
    // nothing.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        m_format = info.texture_formats[0];
}

namespace {

// The entry itself is replaced or erased next.
void release(const TextureCache::Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
}

}  // namespace

// The cache has to go before its renderer, because SDL_DestroyRenderer frees the renderer's
// textures itself.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : m_entries) release(entry);
}

const TextureCache::Entry* TextureCache::find(const std::string& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) return nullptr;
    found->second.lastUsed = m_frame;
    // The map does not move its entries when it grows, so the pointer holds until this entry is
    // dropped; adding under the same key changes what it points to.
    return &found->second;
}

const TextureCache::Entry* TextureCache::peek(const std::string& key) const {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

const TextureCache::Entry* TextureCache::add(const std::string& key, SDL_Surface* surface) {
    return add(key, prepareRaster(surface, m_format));
}

const TextureCache::Entry* TextureCache::add(const std::string& key, PreparedRaster raster, int width, int height) {
    if (!raster.surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, raster.surface);
    // Read before the surface may be freed below. If either size is missing, both come from the
    // surface.
    if (width <= 0 || height <= 0) {
        width = raster.surface->w;
        height = raster.surface->h;
    }
    const bool keep = m_keepPixels && texture;
    if (!keep) SDL_FreeSurface(raster.surface);
    // A failed upload leaves an earlier entry under this key untouched.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto& entry = m_entries[key];
    // For a new key this releases nothing; for a known one it frees the old texture and pixels
    // before they are overwritten.
    release(entry);
    entry = {texture,
             width,
             height,
             m_frame,
             raster.opaque,
             raster.uniform,
             keep ? raster.surface : nullptr,
             keep ? std::move(raster.spans) : std::vector<TexelSpan>{}};
    return &entry;
}

double TextureCache::pixelCount() const {
    double pixels = 0;
    // Widened before multiplying, since 50,000 x 50,000 would not fit an int.
    for (const auto& [key, entry] : m_entries) pixels += static_cast<double>(entry.width) * entry.height;
    return pixels;
}

void TextureCache::endFrame() {
    ++m_frame;
    std::erase_if(m_entries, [this](auto& item) {
        // An entry last used in frame 10 is kept when the count reaches 130 and dropped at 131.
        // Entry has no destructor of its own, so its texture and pixels are released before it is
        // erased.
        if (m_frame - item.second.lastUsed <= kKeepFrames) return false;
        release(item.second);
        return true;
    });
}

}  // namespace desktop
