/*
 * Lets SDL's software renderer draw into a 32-bit surface in memory, then reads single pixels back
 * or saves the whole as a PNG. The constructor makes the surface first and the renderer on top of
 * it, and a failure of either leaves the renderer null and a message in m_error. Both ways of
 * reading flush the renderer first, since SDL may still hold queued drawing. Saving encodes into a
 * string through a small write-only stream, and only a complete encoding goes on to the file.
 */
#include "desktop/OffscreenCanvas.h"

#include <SDL_image.h>

#include "platform/services/DurableFile.h"

namespace desktop {

namespace {

// An SDL stream that appends to a string: the picture is made in memory and
// written by code that checks every byte reached the disk.
SDL_RWops* streamInto(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Offset and origin are ignored: bytes are only ever appended, so the position is always the
    // end, which equals the size.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL counts whole items here, not bytes: 1 item of 8192 bytes appends 8192 and returns 1.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer)
        m_error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture to draw in (" +
                  SDL_GetError() + ")";
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer goes first because it draws into the surface.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

int OffscreenCanvas::width() const { return m_surface ? m_surface->w : 0; }
int OffscreenCanvas::height() const { return m_surface ? m_surface->h : 0; }

void OffscreenCanvas::finish() {
    if (m_renderer) SDL_RenderFlush(m_renderer);
}

SDL_Color OffscreenCanvas::pixel(int x, int y) {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {0, 0, 0, 255};
    finish();
    // Rows are pitch bytes apart, which can be more than width * 4, so the pitch finds the row and
    // 4 bytes a pixel the column: x = 3 starts 12 bytes in.
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    SDL_Color c;
    SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string& error) {
    if (!m_surface) {
        error = m_error;
        return false;
    }
    finish();
    // SDL's own file writing never checks that the bytes reached the disk:
    // a full one got an empty file and "saved".
    std::string png;
    SDL_RWops* stream = streamInto(png);
    // The 1 hands the stream over to SDL_image, which closes it through the close callback above;
    // the string outlives it.
    if (!stream || IMG_SavePNG_RW(m_surface, stream, 1) != 0) {
        error = "cannot make the picture for " + file.string() + " (" + IMG_GetError() + ")";
        return false;
    }
    std::string why;
    if (engine::writeOutputFile(file, png, why)) return true;
    error = "cannot write " + file.string() + " (" + why + ")";
    return false;
}

}  // namespace desktop
