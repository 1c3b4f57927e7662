/*
 * Converts a clip to the device's format within a single buffer, then wraps that buffer in a mixer
 * chunk without copying it. The steps depend on their order: SDL plans the conversion, the buffer
 * is sized for its widest stage, and the chunk is made last, once the bytes have their final place
 * and length.
 */
#include "desktop/audio/DeviceClip.h"

#include <cstring>
#include <limits>

namespace desktop {

std::unique_ptr<DeviceClip> DeviceClip::make(const engine::PcmClip& clip, const MixerDevice::Format& device,
                                             std::string& problem) {
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), engine::kSampleRate,
                                        device.sampleFormat, static_cast<Uint8>(device.channels), device.rate);
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    // SDL counts bytes in an int, so the limit applies to the enlarged buffer and not just to the
    // clip.
    if (built < 0 || bytes * static_cast<std::size_t>(cvt.len_mult) > std::numeric_limits<int>::max()) {
        problem = built < 0 ? std::string("the sound device takes no such clip (") + SDL_GetError() + ")"
                            : std::string("the clip is too long for the sound device");
        return nullptr;
    }
    std::unique_ptr<DeviceClip> made(new DeviceClip);
    // Conversion happens in place and needs len_mult times the room: 2000 bytes of mono turned
    // into stereo at the same rate need 4000.
    made->m_bytes.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(made->m_bytes.data(), clip.samples.data(), bytes);
    // Zero means the formats already match, and the copied samples serve as they are.
    if (built == 1) {
        cvt.buf = made->m_bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            problem = std::string("the clip can't be converted for the sound device (") + SDL_GetError() + ")";
            return nullptr;
        }
        made->m_bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    // The chunk borrows the bytes; freeing it leaves them to us.
    made->m_chunk = Mix_QuickLoad_RAW(made->m_bytes.data(), static_cast<Uint32>(made->m_bytes.size()));
    if (!made->m_chunk) {
        problem = std::string("the mixer refused the clip (") + Mix_GetError() + ")";
        return nullptr;
    }
    return made;
}

DeviceClip::~DeviceClip() {
    // Also stops every channel still playing it.
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

}  // namespace desktop
