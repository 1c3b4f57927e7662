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
    // A voice's own volume from 0 to 1 while it plays, as when a grown-up
    // turns the music down; a voice that is over is let be.
    virtual void setVoiceVolume(int voice, float volume) = 0;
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
    void setVoiceVolume(int voice, float volume) override;
    void update(double realSeconds) override;

    // What a voice was last set to, its volume at the start included; -1 when it is over.
    float voiceVolume(int voice) const;

    // The plays so far, oldest first; past kMostRemembered the oldest half
    // is forgotten, so a run of days keeps its memory flat.
    static constexpr std::size_t kMostRemembered = 8192;
    const std::vector<Played>& played() const { return m_played; }
    float listenerVolume() const { return m_listenerVolume; }

private:
    struct Voice {
        int id;
        double endsAt;  // negative: loops until stopped
        float volume = 1;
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

// Two kinds of sound, each with its own volume a grown-up sets: the music,
// and every other sound (the effects).
enum class SoundKind { Effect = 0, Music = 1 };
constexpr int enumValueCount(SoundKind) { return 2; }

class Audio {
public:
    Audio();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }

    // The global volume from 0 to 1 that every source follows.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume);

    // The volume of a kind from 0 to 1, on top of each source's own; a
    // change reaches the voices of that kind that play at once.
    float kindVolume(SoundKind kind) const { return m_kindVolume[static_cast<int>(kind)]; }
    void setKindVolume(SoundKind kind, float volume);
    // Starts a voice at volume times its kind's volume, and keeps it in
    // mind for later changes of that volume.
    int play(const SoundClip& clip, float volume, bool loop, SoundKind kind);

    // How many voices of a clip may sound at once (its recipe's "copies");
    // without a lookup, kDefaultCopies. A start past it stops the oldest.
    // Loops are let be: a source that loops a sound holds it until it stops.
    using CopiesLookup = std::function<int(const std::string&)>;
    static constexpr int kDefaultCopies = 3;
    void setCopies(CopiesLookup copies) { m_copies = std::move(copies); }

private:
    struct Voice {
        int id;
        float volume;  // its own, before the kind's
        SoundKind kind;
        std::string clip;
        bool loop;
    };
    void makeRoomFor(const std::string& clip);
    std::unique_ptr<AudioBackend> m_backend;
    float m_listenerVolume = 1;
    float m_kindVolume[2] = {1, 1};
    std::vector<Voice> m_voices;  // only those that may still play
    CopiesLookup m_copies;
};

}  // namespace engine
