#pragma once

#include "platform/audio/Audio.h"

namespace engine {

// Plays through another engine's backend, for an engine nested inside a
// running one (the house video): one device, one set of voice numbers. The
// owner's listener volume and the owner's frame clock stay the owner's, so
// the volume the player chose holds and no clip ages twice in a frame.
class SharedAudioBackend : public AudioBackend {
public:
    explicit SharedAudioBackend(AudioBackend& target) : m_target(target) {}

    int play(const SoundClip& clip, float volume, bool loop) override { return m_target.play(clip, volume, loop); }
    void stop(int voice) override { m_target.stop(voice); }
    bool playing(int voice) const override { return m_target.playing(voice); }
    void setListenerVolume(float) override {}
    void setPaused(bool paused) override { m_target.setPaused(paused); }
    void setVoicePaused(int voice, bool paused) override { m_target.setVoicePaused(voice, paused); }
    void setVoiceVolume(int voice, float volume) override { m_target.setVoiceVolume(voice, volume); }
    void update(double) override {}

private:
    AudioBackend& m_target;
};

}  // namespace engine
