#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/RecipeLengths.h"
#include "platform/audio/SoundFolder.h"

namespace web {

// Sound recipes synthesised by the engine and played through Web Audio. A
// clip is synthesised the first time it sounds and kept. The browser plays
// nothing before the first touch: a short sound asked for then is let go,
// a loop (the music) waits and starts with the touch. Whether a voice still
// plays is counted on the game's real time from the recipe's length, as the
// headless backend counts it, so the game never waits on the browser.
class WebAudioBackend : public engine::AudioBackend {
public:
    explicit WebAudioBackend(const std::filesystem::path& soundsDir);

    int play(const engine::SoundClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override { return m_clock.playing(voice); }
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    void setVoicePaused(int voice, bool paused) override;
    void setVoiceVolume(int voice, float volume) override;
    void update(double realSeconds) override;

private:
    // The page's clip, 0 when the sound has no usable recipe (said once).
    int pageClip(const std::string& name);
    void sound(int voice, const std::string& name, float volume, bool loop);

    struct WaitingLoop {
        int voice;
        std::string clip;
        float volume;
    };

    engine::SoundFolder m_sounds;
    engine::SilentAudioBackend m_clock;
    std::map<std::string, int, std::less<>> m_clips;
    std::vector<WaitingLoop> m_waiting;
};

}  // namespace web
