#pragma once

#include <filesystem>
#include <memory>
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

// How many copies of a sound may play at once, from its recipe, for
// Audio::setCopies; a sound without a usable recipe gets the default.
class RecipeCopies {
public:
    explicit RecipeCopies(std::filesystem::path soundsDir) : m_sounds(std::make_shared<SoundFolder>(std::move(soundsDir))) {}
    int operator()(const std::string& name) const;

private:
    // Shared: the lookup is copied into a std::function.
    std::shared_ptr<SoundFolder> m_sounds;
};

}  // namespace engine
