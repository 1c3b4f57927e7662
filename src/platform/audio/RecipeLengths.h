#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/SoundFolder.h"

namespace engine {

// Clip lengths for SilentAudioBackend from the recipes of a sounds folder;
// one second for a sound without a usable recipe, as for no lookup at all.
// Such a sound is reported once in the debug log, as a sound device would.
class RecipeLengths {
public:
    static constexpr double kDefaultSeconds = 1.0;

    explicit RecipeLengths(std::filesystem::path soundsDir) : m_sounds(std::move(soundsDir)) {}

    double operator()(const std::string& name);

private:
    SoundFolder m_sounds;
    std::set<std::string, std::less<>> m_reported;
};

}  // namespace engine
