#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/audio/DeviceClip.h"
#include "desktop/audio/MixerDevice.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundFolder.h"

namespace desktop {

// Plays sound recipes through the mixer on an open device. A clip is
// synthesised the first time it is played and kept for the rest of the run.
// A sound without a usable recipe writes one line, the first time, and its
// voices never play. Each voice gets a mixer channel of its own; there are
// more channels whenever all are busy.
class MixerAudioBackend : public engine::AudioBackend {
public:
    MixerAudioBackend(std::unique_ptr<MixerDevice> device, engine::SoundFolder sounds);
    ~MixerAudioBackend() override;

    int play(const engine::SoundClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    void setVoicePaused(int voice, bool paused) override;
    // The mixer keeps its own time.
    void update(double) override {}

private:
    const DeviceClip* deviceClip(const std::string& name);
    // A channel that plays nothing, or -1 when every one is busy and there
    // may be no more.
    int freeChannel();
    int channelOf(int voice) const;

    // Declared first so that it closes last, after every chunk is freed.
    std::unique_ptr<MixerDevice> m_device;
    engine::SoundFolder m_sounds;
    // A null clip: its sound has no usable recipe, said once.
    std::map<std::string, std::unique_ptr<DeviceClip>, std::less<>> m_clips;
    // The voice each channel plays or last played; 0 for none.
    std::vector<int> m_channelVoices;
    // Voices paused one by one; resuming everything leaves them paused.
    std::vector<int> m_pausedVoices;
    int m_nextVoice = 1;
    bool m_paused = false;
};

}  // namespace desktop
