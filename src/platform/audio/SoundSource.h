#pragma once

#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundClip.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/FreshOnCopy.h"

namespace engine {

// Plays sound clips from its object through the engine's audio backend. The
// backend scales every voice by the listener volume (Audio::listenerVolume),
// so the global volume reaches sounds already playing; volume is read when a
// voice starts.
//
// One main voice (play, restarted by each play) and any number of one-shots
// that overlap it. stop() and disabling or destroying the source end them all.
class SoundSource final : public ComponentOf<SoundSource> {
public:
    TB_TYPE(SoundSource)
    static void declare(ClassDecl<SoundSource>& d);

    SoundClip clip;
    float volume = 1;  // 0 to 1
    bool loop = false;
    // Plays clip when the source starts, and again each time it is enabled
    // after a disable. Without a clip it quietly plays nothing.
    bool playOnAwake = true;
    // Music follows the music volume, every other sound the effects volume.
    bool music = false;

    // A source without a clip, or one that is disabled, writes one log line
    // and plays nothing.
    void play();
    void playOneShot(float volumeScale = 1);
    void playOneShot(const SoundClip& oneShot, float volumeScale = 1);
    void stop();
    // Holds every voice of the source where it is, and lets them go on.
    // A paused voice still counts as playing.
    void pause();
    void unPause();
    // While the main voice or any one-shot still plays.
    bool isPlaying() const;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    SoundKind kind() const { return music ? SoundKind::Music : SoundKind::Effect; }
    struct Voices {
        int main = 0;  // 0: none
        std::vector<int> oneShots;
        bool started = false;
    };
    bool canPlay(const SoundClip& what) const;
    void stopAll();
    void setVoicesPaused(bool paused);

    FreshOnCopy<Voices> m_voices;
};

}  // namespace engine
