/*
 * Keeps sound going without a device by tracking when each voice would end on a clock that
 * update() moves, and holds the backend that the engine plays through. Audio starts on the silent
 * backend and passes its own volume to each backend it is given, so a swap keeps the level.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

namespace engine {

int SilentAudioBackend::play(const SoundClip& clip, float volume, bool loop) {
    const double length = m_lengths ? m_lengths(clip.name) : 1.0;
    const int id = m_nextVoice++;
    m_voices.push_back({id, loop ? -1.0 : m_clock + length});
    // Dropping half at a time keeps the costly erase at the front rare: at 8192 entries the oldest
    // 4096 go, and the new one makes 4097.
    if (m_played.size() >= kMostRemembered)
        m_played.erase(m_played.begin(), m_played.begin() + static_cast<std::ptrdiff_t>(kMostRemembered / 2));
    m_played.push_back({m_clock, clip.name, volume, loop});
    return id;
}

void SilentAudioBackend::stop(int voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudioBackend::playing(int voice) const {
    return std::any_of(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::setVoicePaused(int voice, bool paused) {
    for (Voice& v : m_voices)
        if (v.id == voice) v.paused = paused;
}

void SilentAudioBackend::update(double realSeconds) {
    // With the clock standing still no voice can reach its end.
    if (m_paused) return;
    m_clock += realSeconds;
    // A paused voice's end moves on with the clock: it has that much left when it goes on.
    for (Voice& v : m_voices)
        if (v.paused && v.endsAt >= 0) v.endsAt += realSeconds;
    std::erase_if(m_voices, [this](const Voice& v) { return v.endsAt >= 0 && v.endsAt <= m_clock; });
}

Audio::Audio() : m_backend(std::make_unique<SilentAudioBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is destroyed here. The new one must not be null, as the next line calls it.
    m_backend = std::move(backend);
    m_backend->setListenerVolume(m_listenerVolume);
}

void Audio::setListenerVolume(float volume) {
    m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setListenerVolume(m_listenerVolume);
}

}  // namespace engine
