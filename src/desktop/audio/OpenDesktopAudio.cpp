/*
 * Chooses between two backends with the same interface, so the caller can install the result
 * without asking whether a device was found.
 */
#include "desktop/audio/OpenDesktopAudio.h"

#include <string>

#include "desktop/audio/MixerAudioBackend.h"
#include "desktop/audio/MixerDevice.h"
#include "platform/audio/RecipeLengths.h"
#include "platform/core/DebugLog.h"

namespace desktop {

std::unique_ptr<engine::AudioBackend> openDesktopAudio(const std::filesystem::path& soundsDir, std::string& soundOff) {
    std::string problem;
    // On success soundOff is left as it was, so a caller that passes an empty string can test it
    // afterwards.
    if (auto device = MixerDevice::open(problem))
        return std::make_unique<MixerAudioBackend>(std::move(device), std::make_unique<engine::ClipBakery>(soundsDir));
    soundOff = "Sound is off: " + problem + "; the game runs silent";
    engine::debugLog().write(soundOff);
    return std::make_unique<engine::SilentAudioBackend>(engine::RecipeLengths(soundsDir));
}

}  // namespace desktop
