#include "desktop/audio/MixerAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/Synth.h"
#include "platform/core/DebugLog.h"

namespace desktop {

namespace {

constexpr int kFirstChannels = 16;
// Far more than a scene ever plays at once; past this a runaway loop of
// sounds is dropped instead of growing without end.
constexpr int kMostChannels = 256;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::string peakText(double peak) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", peak);
    return text;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<MixerDevice> device, engine::SoundFolder sounds)
    : m_device(std::move(device)), m_sounds(std::move(sounds)) {
    m_channelVoices.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    m_clips.clear();
}

const DeviceClip* MixerAudioBackend::deviceClip(const std::string& name) {
    if (const auto it = m_clips.find(name); it != m_clips.end()) return it->second.get();
    std::unique_ptr<DeviceClip> made;
    std::string problem;
    if (const engine::SoundRecipe* recipe = m_sounds.recipe(name, &problem)) {
        const engine::PcmClip pcm = engine::synthesise(*recipe);
        const std::string label = "Sound \"" + name + "\"";
        if (pcm.peak > 1)
            engine::debugLog().write(label + " is too loud: it peaks at " + peakText(pcm.peak) +
                                     " of full scale and is clipped");
        made = DeviceClip::make(pcm, m_device->format(), problem);
    }
    if (!made) engine::debugLog().write("Sound \"" + name + "\" can't be played: " + problem);
    return m_clips.emplace(name, std::move(made)).first->second.get();
}

int MixerAudioBackend::freeChannel() {
    const int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    const int count = static_cast<int>(m_channelVoices.size());
    if (count >= kMostChannels) return -1;
    m_channelVoices.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))), 0);
    return Mix_GroupAvailable(-1);
}

int MixerAudioBackend::play(const engine::SoundClip& clip, float volume, bool loop) {
    const int voice = m_nextVoice++;
    const DeviceClip* sound = deviceClip(clip.name);
    if (!sound) return voice;
    const int channel = freeChannel();
    if (channel < 0) {
        engine::debugLog().write("Sound \"" + clip.name + "\" is not played: " + std::to_string(kMostChannels) +
                                 " sounds play already");
        return voice;
    }
    // Its own volume before it starts, so that it never sounds at full.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, sound->chunk(), loop ? -1 : 0) < 0) {
        engine::debugLog().write("Sound \"" + clip.name + "\" is not played: " + Mix_GetError());
        return voice;
    }
    if (m_paused) Mix_Pause(channel);
    m_channelVoices[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int MixerAudioBackend::channelOf(int voice) const {
    const auto it = std::find(m_channelVoices.begin(), m_channelVoices.end(), voice);
    return it == m_channelVoices.end() ? -1 : static_cast<int>(it - m_channelVoices.begin());
}

void MixerAudioBackend::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channelVoices[static_cast<std::size_t>(channel)] = 0;
    std::erase(m_pausedVoices, voice);
}

bool MixerAudioBackend::playing(int voice) const {
    // A channel that finished may since play a newer voice: only its own
    // voice counts, and a paused channel still plays.
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setListenerVolume(float volume) { Mix_MasterVolume(mixerVolume(volume)); }

void MixerAudioBackend::setPaused(bool paused) {
    m_paused = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (std::size_t channel = 0; channel < m_channelVoices.size(); ++channel) {
        const int voice = m_channelVoices[channel];
        if (std::find(m_pausedVoices.begin(), m_pausedVoices.end(), voice) == m_pausedVoices.end())
            Mix_Resume(static_cast<int>(channel));
    }
}

void MixerAudioBackend::setVoicePaused(int voice, bool paused) {
    std::erase(m_pausedVoices, voice);
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (paused) {
        m_pausedVoices.push_back(voice);
        Mix_Pause(channel);
    } else if (!m_paused) {
        Mix_Resume(channel);
    }
}

}  // namespace desktop
