/*
 * Turns a source's settings into backend voices and keeps their numbers in m_voices, so that later
 * calls can stop, pause or query them. Both ways of playing pass canPlay() first; a new main voice
 * replaces the old one, while one-shots pile up beside it. start() sets a mark that onEnable()
 * waits for.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"

namespace engine {

void SoundSource::declare(ClassDecl<SoundSource>& d) {
    d.field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::playOnAwake)
        .field("music", &SoundSource::music);
}

TB_REGISTER(SoundSource)

bool SoundSource::canPlay(const SoundClip& what) const {
    // The stand-in for a missing source: its use has been reported already.
    if (!attached()) return false;
    // An empty clip is named before a disabled source, so a source with both problems logs only
    // the first.
    const char* problem = what.empty() ? "has no clip to play" : !isActiveAndEnabled() ? "is disabled" : nullptr;
    if (!problem) return true;
    debugLog().write(ContentContext::prefix() + "sound source on \"" + object().name() + "\" " + problem);
    return false;
}

void SoundSource::play() {
    if (!canPlay(clip)) return;
    Audio& audio = engine().audio();
    // Without this the old voice would play on with its number lost, out of reach of stop() and
    // pause().
    if (m_voices->main) audio.backend().stop(m_voices->main);
    m_voices->main = audio.play(clip, volume, loop, kind());
}

void SoundSource::playOneShot(float volumeScale) { playOneShot(clip, volumeScale); }

void SoundSource::playOneShot(const SoundClip& oneShot, float volumeScale) {
    if (!canPlay(oneShot)) return;
    Audio& audio = engine().audio();
    // Voices that have ended are dropped before the new one is added, or the list would grow with
    // every shot.
    std::erase_if(m_voices->oneShots, [&audio](int voice) { return !audio.backend().playing(voice); });
    // A volume of 0.5 with a volumeScale of 0.5 starts the voice at 0.25.
    m_voices->oneShots.push_back(audio.play(oneShot, volume * volumeScale, false, kind()));
}

void SoundSource::stop() {
    if (attached()) stopAll();
}

void SoundSource::stopAll() {
    AudioBackend& backend = engine().audio().backend();
    if (m_voices->main) backend.stop(m_voices->main);
    for (int voice : m_voices->oneShots) backend.stop(voice);
    m_voices->main = 0;
    m_voices->oneShots.clear();
}

void SoundSource::pause() { setVoicesPaused(true); }

void SoundSource::unPause() { setVoicesPaused(false); }

void SoundSource::setVoicesPaused(bool paused) {
    if (!attached()) return;
    AudioBackend& backend = engine().audio().backend();
    if (m_voices->main) backend.setVoicePaused(m_voices->main, paused);
    for (int voice : m_voices->oneShots) backend.setVoicePaused(voice, paused);
}

bool SoundSource::isPlaying() const {
    if (!attached()) return false;
    const AudioBackend& backend = engine().audio().backend();
    // The number stays in main after a clip runs out, so the backend has to be asked.
    if (m_voices->main && backend.playing(m_voices->main)) return true;
    return std::any_of(m_voices->oneShots.begin(), m_voices->oneShots.end(),
                       [&backend](int voice) { return backend.playing(voice); });
}

void SoundSource::start() {
    m_voices->started = true;
    if (playOnAwake && !clip.empty()) play();
}

void SoundSource::onEnable() {
    // An enable that comes before start() plays nothing here, as start() does the first play
    // itself.
    if (m_voices->started && playOnAwake && !clip.empty()) play();
}

void SoundSource::onDisable() { stopAll(); }

void SoundSource::onDestroy() { stopAll(); }

}  // namespace engine
