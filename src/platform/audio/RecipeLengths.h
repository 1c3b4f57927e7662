#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/SoundFolder.h"

namespace engine {

// Clip lengths for SilentAudioBackend from the recipes of a sounds folder;
// one second for a sound without a usable recipe, as for no lookup at all.
class RecipeLengths {
public:
    static constexpr double kDefaultSeconds = 1.0;

    explicit RecipeLengths(std::filesystem::path soundsDir) : m_sounds(std::move(soundsDir)) {}

    double operator()(const std::string& name) { return m_sounds.lengthSeconds(name).value_or(kDefaultSeconds); }

private:
    SoundFolder m_sounds;
};

}  // namespace engine
