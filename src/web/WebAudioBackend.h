#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/RecipeLengths.h"
#include "platform/audio/SoundFolder.h"

namespace web {

// Sound recipes synthesised by the engine and played through Web Audio. A
// clip is synthesised the first time it plays and kept. Whether a voice
// still plays is counted on the game's real time from the recipe's length,
// as the headless backend counts it, so a game waiting for a sound does
// not wait on the browser (which plays nothing before the first touch).
class WebAudioBackend : public engine::AudioBackend {
public:
    explicit WebAudioBackend(const std::filesystem::path& soundsDir);

    int play(const engine::SoundClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override { return m_clock.playing(voice); }
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    void update(double realSeconds) override { m_clock.update(realSeconds); }

private:
    // The page's clip, 0 when the sound has no usable recipe (said once).
    int pageClip(const std::string& name);

    engine::SoundFolder m_sounds;
    engine::SilentAudioBackend m_clock;
    std::map<std::string, int, std::less<>> m_clips;
};

}  // namespace web
