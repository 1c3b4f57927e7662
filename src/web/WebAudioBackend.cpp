/*
 * Plays the engine's sounds through the page while m_clock keeps its own account of every voice.
 * The clock hands out the voice numbers and the page is given the same ones, so each change goes
 * to both. Sounds are synthesised from their recipes on first use and then kept as page clips.
 * Loops begun while the page has no running sound wait in m_waiting until update can start them.
 */
#include "web/WebAudioBackend.h"

#include "platform/audio/Synth.h"
#include "platform/core/DebugLog.h"
#include "web/PageBridge.h"

namespace web {

WebAudioBackend::WebAudioBackend(const std::filesystem::path& soundsDir)
    : m_sounds(soundsDir), m_clock(engine::RecipeLengths(soundsDir)) {}

int WebAudioBackend::pageClip(const std::string& name) {
    if (const auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    std::string problem;
    int clip = 0;
    if (const engine::SoundRecipe* recipe = m_sounds.recipe(name, &problem)) {
        const engine::PcmClip pcm = engine::synthesise(*recipe);
        clip = tb_audio_clip(pcm.samples.data(), static_cast<int>(pcm.frames()), pcm.channels, engine::kSampleRate);
        if (clip == 0) problem = "the browser has no sound";
    }
    if (clip == 0 && !problem.empty()) engine::debugLog().write("Sound \"" + name + "\" can't be played: " + problem);
    // Failures are stored too, as 0, so a sound that cannot be played is synthesised and logged
    // once, not at each play.
    m_clips.emplace(name, clip);
    return clip;
}

void WebAudioBackend::sound(int voice, const std::string& name, float volume, bool loop) {
    if (const int page = pageClip(name)) tb_audio_play(voice, page, volume, loop ? 1 : 0);
}

// While sound is not running, a one-shot gets a voice in the clock but is not kept for later; only
// loops wait.
int WebAudioBackend::play(const engine::SoundClip& clip, float volume, bool loop) {
    const int voice = m_clock.play(clip, volume, loop);
    if (tb_audio_running())
        sound(voice, clip.name, volume, loop);
    else if (loop)
        m_waiting.push_back({voice, clip.name, volume});
    return voice;
}

void WebAudioBackend::stop(int voice) {
    m_clock.stop(voice);
    std::erase_if(m_waiting, [voice](const WaitingLoop& w) { return w.voice == voice; });
    tb_audio_stop(voice);
}

void WebAudioBackend::setVoicePaused(int voice, bool paused) {
    m_clock.setVoicePaused(voice, paused);
    tb_audio_voice_pause(voice, paused ? 1 : 0);
}

void WebAudioBackend::setVoiceVolume(int voice, float volume) {
    m_clock.setVoiceVolume(voice, volume);
    // A waiting loop must start at its latest volume: begun at 0.8 and set to 0.3 meanwhile, it
    // starts at 0.3.
    for (WaitingLoop& w : m_waiting)
        if (w.voice == voice) w.volume = volume;
    tb_audio_voice_volume(voice, volume);
}

void WebAudioBackend::update(double realSeconds) {
    m_clock.update(realSeconds);
    if (m_waiting.empty() || !tb_audio_running()) return;
    // The clock decides which waiting loops are still wanted; the rest are dropped with the list.
    for (const WaitingLoop& w : m_waiting)
        if (m_clock.playing(w.voice)) sound(w.voice, w.clip, w.volume, true);
    m_waiting.clear();
}

void WebAudioBackend::setListenerVolume(float volume) {
    m_clock.setListenerVolume(volume);
    tb_audio_volume(volume);
}

void WebAudioBackend::setPaused(bool paused) {
    m_clock.setPaused(paused);
    tb_audio_pause(paused ? 1 : 0);
}

}  // namespace web
