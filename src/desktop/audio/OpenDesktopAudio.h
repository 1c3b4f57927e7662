#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace desktop {

// The desktop game's sound: the mixer on the default device, playing the
// recipes of soundsDir (content/sounds). Without a device, or when it can't
// be opened, the game runs silent: this writes one line saying why (also
// into soundOff, for the terminal) and gives a silent backend that still lets
// clips last as long as their recipes say.
std::unique_ptr<engine::AudioBackend> openDesktopAudio(const std::filesystem::path& soundsDir, std::string& soundOff);

}  // namespace desktop
