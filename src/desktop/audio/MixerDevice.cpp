/*
 * Brings up SDL's audio and then the mixer on top of it, undoing the first if the second fails,
 * and takes both down in reverse order.
 */
#include "desktop/audio/MixerDevice.h"

#include <SDL_mixer.h>

#include "desktop/audio/QuietAlsa.h"
#include "platform/audio/SoundRecipe.h"

namespace desktop {

namespace {

// About 23 ms at 44100 Hz: a tap is heard at once, without crackles.
constexpr int kBufferFrames = 1024;

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& problem) {
    // Lives until the function returns, so it covers both the search for a device and its opening.
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("no sound device (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (Mix_OpenAudio(engine::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        problem = std::string("the sound device can't be opened (") + Mix_GetError() + ")";
        // No MixerDevice exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Format format;
    // Clips are converted to this format, not to the one requested above.
    Mix_QuerySpec(&format.rate, &format.sampleFormat, &format.channels);
    return std::unique_ptr<MixerDevice>(new MixerDevice(format));
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace desktop
