#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/RecipeLengths.h"
#include "platform/audio/SoundFolder.h"
#include "platform/audio/Synth.h"

namespace web {

// Sound recipes synthesised by the engine and played through Web Audio. The
// clips are made ahead, a small piece each animation frame (makeAhead), the
// longest first (the music), and handed to the page in pieces too, so that
// no frame waits on a whole clip; a short sound asked for before its turn is
// made at once. The browser plays nothing before the first touch: a short
// sound asked for then is let go, a loop (the music) waits and starts with
// the touch, or once it is made. Whether a voice still plays is counted on
// the game's real time from the recipe's length, as the headless backend
// counts it, so the game never waits on the browser.
class WebAudioBackend : public engine::AudioBackend {
public:
    explicit WebAudioBackend(const std::filesystem::path& soundsDir);
    ~WebAudioBackend() override;

    int play(const engine::SoundClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override { return m_clock.playing(voice); }
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    void setVoicePaused(int voice, bool paused) override;
    void setVoiceVolume(int voice, float volume) override;
    void update(double realSeconds) override;

    // Makes clips ahead for about this long (real milliseconds); false once all are made.
    bool makeAhead(double milliseconds);

private:
    // A clip on its way: synthesised a piece at a time, then copied to the page a piece at a time.
    struct Making {
        std::string name;
        std::unique_ptr<engine::Synthesis> synthesis;
        engine::PcmClip pcm;
        int page = 0;
        std::int64_t sent = 0;
    };
    // One piece of the clip being made, starting the next one when there is none; false when all are made.
    bool makePiece();
    void startMaking(const std::string& name);
    void finish(const std::string& name, int page, std::string problem);
    // The page's clip, made now if it is not yet; 0 when the sound has no usable recipe (said once).
    int pageClip(const std::string& name);
    void sound(int voice, int page, float volume, bool loop);
    void startWaiting();

    struct WaitingLoop {
        int voice;
        std::string clip;
        float volume;
    };

    engine::SoundFolder m_sounds;
    engine::SilentAudioBackend m_clock;
    std::deque<std::string> m_queue;
    std::optional<Making> m_making;
    std::map<std::string, int, std::less<>> m_clips;
    std::map<std::string, std::string, std::less<>> m_problems;
    std::vector<WaitingLoop> m_waiting;
};

}  // namespace web
