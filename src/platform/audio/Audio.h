#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace engine {

// What a backend does with sound. Voices are numbered by the backend.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int play(const SoundClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
    virtual void setListenerVolume(float volume) = 0;
    // Everything at once, as when the window is away.
    virtual void setPaused(bool paused) = 0;
    // One voice, as when a video takes the screen; it holds its place and
    // goes on where it stood. Resuming everything leaves such a voice paused.
    virtual void setVoicePaused(int voice, bool paused) = 0;
    // Called once a frame with real seconds.
    virtual void update(double realSeconds) = 0;
};

// No device: keeps time so that "playing" ends when a clip would, and
// remembers what was played, for tests and the headless runner.
class SilentAudioBackend : public AudioBackend {
public:
    struct Played {
        double at;
        std::string clip;
        float volume;
        bool loop;
    };
    // Clip lengths in seconds; unknown clips count as one second.
    using LengthLookup = std::function<double(const std::string&)>;
    explicit SilentAudioBackend(LengthLookup lengths = {}) : m_lengths(std::move(lengths)) {}

    int play(const SoundClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setListenerVolume(float volume) override { m_listenerVolume = volume; }
    void setPaused(bool paused) override { m_paused = paused; }
    void setVoicePaused(int voice, bool paused) override;
    void update(double realSeconds) override;

    // The plays so far, oldest first; past kMostRemembered the oldest half
    // is forgotten, so a run of days keeps its memory flat.
    static constexpr std::size_t kMostRemembered = 8192;
    const std::vector<Played>& played() const { return m_played; }
    float listenerVolume() const { return m_listenerVolume; }

private:
    struct Voice {
        int id;
        double endsAt;  // negative: loops until stopped
        bool paused = false;
    };
    LengthLookup m_lengths;
    std::vector<Voice> m_voices;
    std::vector<Played> m_played;
    double m_clock = 0;
    float m_listenerVolume = 1;
    bool m_paused = false;
    int m_nextVoice = 1;
};

class Audio {
public:
    Audio();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }

    // The global volume from 0 to 1 that every source follows.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume);

private:
    std::unique_ptr<AudioBackend> m_backend;
    float m_listenerVolume = 1;
};

}  // namespace engine
