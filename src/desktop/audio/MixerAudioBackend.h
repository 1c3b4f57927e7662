#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/audio/ChannelGains.h"
#include "desktop/audio/DeviceClip.h"
#include "desktop/audio/MixerDevice.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipBakery.h"

namespace desktop {

// Plays sound recipes through the mixer on an open device. Clips are made
// ahead of need by the bakery and kept for the rest of the run; a voice whose
// clip is still being made starts in the first update after it is ready, so
// no frame waits for synthesis. A sound without a usable recipe writes one
// line, the first time, and its voices never play. Each voice gets a mixer
// channel of its own; there are more channels whenever all are busy. Every
// channel plays under the mix headroom and fades in; the sum goes through the
// soft limiter (ChannelGains).
class MixerAudioBackend : public engine::AudioBackend {
public:
    MixerAudioBackend(std::unique_ptr<MixerDevice> device, std::unique_ptr<engine::ClipBakery> bakery);
    ~MixerAudioBackend() override;

    int play(const engine::SoundClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    // A voice still waiting for its clip starts paused.
    void setVoicePaused(int voice, bool paused) override;
    void setVoiceVolume(int voice, float volume) override;
    // Starts the voices whose clips have been made since, and halts or
    // pauses the channels whose fade-out is over (on its clock of real seconds).
    void update(double realSeconds) override;

    // Blocks until every clip is made (tests, offscreen runs).
    void finishBaking() { m_bakery->finish(); }

private:
    struct Waiting {
        int voice;
        std::string clip;
        float volume;
        bool loop;
    };
    enum class Clip { Ready, Waiting, Unplayable };
    Clip deviceClip(const std::string& name, const DeviceClip*& clip);
    void start(int voice, const std::string& name, const DeviceClip& clip, float volume, bool loop);
    // A channel that plays nothing, or -1 when every one is busy and there
    // may be no more.
    int freeChannel();
    int channelOf(int voice) const;

    // Declared first so that it closes last, after every chunk is freed.
    std::unique_ptr<MixerDevice> m_device;
    std::unique_ptr<ChannelGains> m_gains;
    std::unique_ptr<engine::ClipBakery> m_bakery;
    // A null clip: its sound has no usable recipe, said once.
    std::map<std::string, std::unique_ptr<DeviceClip>, std::less<>> m_clips;
    // The voice each channel plays or last played; 0 for none.
    std::vector<int> m_channelVoices;
    // Voices paused one by one; resuming everything leaves them paused.
    std::vector<int> m_pausedVoices;
    std::vector<Waiting> m_waiting;
    // Channels fading out: halted, or paused, once their fade is over.
    struct Fading {
        int channel;
        double until;
        bool halt;
    };
    void fadeOut(int channel, bool halt);
    void cancelFade(int channel);
    void resume(int channel);
    std::vector<Fading> m_fading;
    double m_clock = 0;
    int m_nextVoice = 1;
    bool m_paused = false;
};

}  // namespace desktop
