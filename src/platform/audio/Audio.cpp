#include "platform/audio/Audio.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kVoicesBeforeTidy = 64;
}  // namespace

int SilentAudioBackend::play(const SoundClip& clip, float volume, bool loop) {
    const double length = m_lengths ? m_lengths(clip.name) : 1.0;
    const int id = m_nextVoice++;
    m_voices.push_back({id, loop ? -1.0 : m_clock + length, volume});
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

void SilentAudioBackend::setVoiceVolume(int voice, float volume) {
    for (Voice& v : m_voices)
        if (v.id == voice) v.volume = volume;
}

float SilentAudioBackend::voiceVolume(int voice) const {
    for (const Voice& v : m_voices)
        if (v.id == voice) return v.volume;
    return -1;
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

void Audio::setKindVolume(SoundKind kind, float volume) {
    float& now = m_kindVolume[static_cast<int>(kind)];
    now = std::clamp(volume, 0.0f, 1.0f);
    std::erase_if(m_voices, [this](const Voice& v) { return !m_backend->playing(v.id); });
    for (const Voice& v : m_voices)
        if (v.kind == kind) m_backend->setVoiceVolume(v.id, v.volume * now);
}

void Audio::makeRoomFor(const std::string& clip) {
    const int most = std::max(1, m_copies ? m_copies(clip) : kDefaultCopies);
    int sounding = 0;
    for (const Voice& v : m_voices)
        if (!v.loop && v.clip == clip && m_backend->playing(v.id)) ++sounding;
    // Oldest first: the list keeps the order the voices were started in.
    for (auto it = m_voices.begin(); sounding >= most && it != m_voices.end();) {
        if (!it->loop && it->clip == clip && m_backend->playing(it->id)) {
            m_backend->stop(it->id);
            it = m_voices.erase(it);
            --sounding;
        } else {
            ++it;
        }
    }
}

int Audio::play(const SoundClip& clip, float volume, bool loop, SoundKind kind) {
    // Copies of one clip started together add up in phase: a tapped bell
    // rang six times over itself and clipped.
    if (!loop) makeRoomFor(clip.name);
    const float own = std::clamp(volume, 0.0f, 1.0f);
    const int voice = m_backend->play(clip, own * kindVolume(kind), loop);
    // Short sounds end by themselves; they are let go at the next change or
    // here, so the list holds what plays.
    if (m_voices.size() >= kVoicesBeforeTidy)
        std::erase_if(m_voices, [this](const Voice& v) { return !m_backend->playing(v.id); });
    m_voices.push_back({voice, own, kind, clip.name, loop});
    return voice;
}

void Audio::setListenerVolume(float volume) {
    m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setListenerVolume(m_listenerVolume);
}

}  // namespace engine
