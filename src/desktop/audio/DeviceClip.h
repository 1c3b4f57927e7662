#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/audio/MixerDevice.h"
#include "platform/audio/Synth.h"

namespace desktop {

// A synthesised clip turned into the device's own sample format (rate,
// sample type and channels), as a mixer chunk that plays it. The samples
// stay here for as long as the chunk may play.
class DeviceClip {
public:
    // Nothing when SDL cannot convert to the device's format; then problem
    // says why.
    static std::unique_ptr<DeviceClip> make(const engine::PcmClip& clip, const MixerDevice::Format& device,
                                            std::string& problem);
    ~DeviceClip();
    DeviceClip(const DeviceClip&) = delete;
    DeviceClip& operator=(const DeviceClip&) = delete;

    Mix_Chunk* chunk() const { return m_chunk; }

private:
    DeviceClip() = default;

    std::vector<Uint8> m_bytes;
    Mix_Chunk* m_chunk = nullptr;
};

}  // namespace desktop
