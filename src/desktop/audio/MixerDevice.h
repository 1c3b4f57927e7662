#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace desktop {

// The open sound device of the mixer, one per process. Opening starts the
// audio part of SDL; the device closes, and that part stops, when this goes.
class MixerDevice {
public:
    struct Format {
        int rate = 0;
        Uint16 sampleFormat = 0;
        int channels = 0;
    };

    // Nothing when there is no device or it can't be opened; then problem
    // says why, in a few words.
    static std::unique_ptr<MixerDevice> open(std::string& problem);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // What the device really plays, which may differ from what was asked.
    const Format& format() const { return m_format; }

private:
    explicit MixerDevice(Format format) : m_format(format) {}

    Format m_format;
};

}  // namespace desktop
