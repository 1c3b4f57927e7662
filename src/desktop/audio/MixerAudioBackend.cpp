/*
 * Turns requests to play, pause and stop numbered voices into SDL_mixer channel calls. A request
 * either starts at once or queues until its clip is baked, and update, called with the time
 * passed, works through that queue. Stopping and pausing begin a fade on the gains and note a
 * deadline; update halts or pauses the channel once the clock reaches it, so without update the
 * channel would stay busy in silence. The voice table is indexed by mixer channel and has to grow
 * together with the mixer's own channels.
 */
#include "desktop/audio/MixerAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/DebugLog.h"

namespace desktop {

namespace {

constexpr int kFirstChannels = 16;
// Far more than a scene ever plays at once; past this a runaway loop of
// sounds is dropped instead of growing without end.
constexpr int kMostChannels = ChannelGains::kMostChannels;

// Clamped first because Mix_Volume takes a negative value as a query and would leave the old
// volume; 0.5 becomes 64 of 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::string peakText(double peak) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", peak);
    return text;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<MixerDevice> device, std::unique_ptr<engine::ClipBakery> bakery)
    : m_device(std::move(device)),
      m_gains(std::make_unique<ChannelGains>(m_device->format().channels, m_device->format().sampleFormat)),
      m_bakery(std::move(bakery)) {
    m_channelVoices.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

// Halting comes first: the mixer may still be reading samples that the clips own, and clearing the
// map frees them.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    m_clips.clear();
}

// Asks the bakery until it hands the clip over, then keeps the outcome, failure included, so
// conversion and its log line happen once per name. The pointer given out stays valid because
// entries are not removed before the destructor.
MixerAudioBackend::Clip MixerAudioBackend::deviceClip(const std::string& name, const DeviceClip*& clip) {
    if (const auto it = m_clips.find(name); it != m_clips.end()) {
        clip = it->second.get();
        return clip ? Clip::Ready : Clip::Unplayable;
    }
    std::optional<engine::ClipBakery::Baked> baked = m_bakery->take(name);
    if (!baked) return Clip::Waiting;
    std::unique_ptr<DeviceClip> made;
    std::string problem = baked->problem;
    if (baked->pcm) {
        const std::string label = "Sound \"" + name + "\"";
        if (baked->pcm->peak > 1)
            engine::debugLog().write(label + " is too loud: it peaks at " + peakText(baked->pcm->peak) +
                                     " of full scale and is clipped");
        made = DeviceClip::make(*baked->pcm, m_device->format(), problem);
    }
    if (!made) engine::debugLog().write("Sound \"" + name + "\" can't be played: " + problem);
    clip = m_clips.emplace(name, std::move(made)).first->second.get();
    return clip ? Clip::Ready : Clip::Unplayable;
}

// Doubles the channels when all are busy, 16 to 32 and so on up to 256, and widens the voice table
// to match; paused channels count as busy.
int MixerAudioBackend::freeChannel() {
    const int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    const int count = static_cast<int>(m_channelVoices.size());
    if (count >= kMostChannels) return -1;
    m_channelVoices.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))), 0);
    return Mix_GroupAvailable(-1);
}

// Hands out a number even when the sound can't play; playing() then simply answers false. Numbers
// start at 1 because 0 marks a channel without a voice.
int MixerAudioBackend::play(const engine::SoundClip& clip, float volume, bool loop) {
    const int voice = m_nextVoice++;
    const DeviceClip* sound = nullptr;
    switch (deviceClip(clip.name, sound)) {
        case Clip::Ready: start(voice, clip.name, *sound, volume, loop); break;
        case Clip::Waiting: m_waiting.push_back({voice, clip.name, volume, loop}); break;
        case Clip::Unplayable: break;
    }
    return voice;
}

// A channel already fading keeps its first deadline, and a halt once asked for sticks: pausing and
// then stopping within the fade ends in a halt, and a later pause does not undo that.
void MixerAudioBackend::fadeOut(int channel, bool halt) {
    m_gains->fadeOut(channel);
    for (Fading& f : m_fading)
        if (f.channel == channel) {
            f.halt = f.halt || halt;
            return;
        }
    m_fading.push_back({channel, m_clock + engine::kFadeOutSeconds, halt});
}

void MixerAudioBackend::cancelFade(int channel) {
    std::erase_if(m_fading, [channel](const Fading& f) { return f.channel == channel; });
}

void MixerAudioBackend::update(double realSeconds) {
    m_clock += realSeconds;
    // Finished fades go first, so the channels halted here are free for the starts below.
    std::erase_if(m_fading, [this](const Fading& f) {
        if (f.until > m_clock) return false;
        if (f.halt)
            Mix_HaltChannel(f.channel);
        else
            Mix_Pause(f.channel);
        return true;
    });
    // Started in the order they were asked for; a start may add channels.
    for (std::size_t i = 0; i < m_waiting.size();) {
        const DeviceClip* sound = nullptr;
        const Clip state = deviceClip(m_waiting[i].clip, sound);
        if (state == Clip::Waiting) {
            ++i;
            continue;
        }
        // Copied before the erase destroys the entry; the next one moves into index i, which
        // therefore stays put.
        const Waiting due = m_waiting[i];
        m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(i));
        if (state == Clip::Ready) start(due.voice, due.clip, *sound, due.volume, due.loop);
    }
}

void MixerAudioBackend::start(int voice, const std::string& name, const DeviceClip& sound, float volume, bool loop) {
    const int channel = freeChannel();
    if (channel < 0) {
        engine::debugLog().write("Sound \"" + name + "\" is not played: " + std::to_string(kMostChannels) +
                                 " sounds play already");
        return;
    }
    // Its own volume before it starts, so that it never sounds at full.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, sound.chunk(), loop ? -1 : 0) < 0) {
        engine::debugLog().write("Sound \"" + name + "\" is not played: " + Mix_GetError());
        return;
    }
    // A voice may have ended by itself during its fade; its leftover entry would halt or pause the
    // new sound on this channel.
    cancelFade(channel);
    m_gains->started(channel);
    if (m_paused || std::find(m_pausedVoices.begin(), m_pausedVoices.end(), voice) != m_pausedVoices.end())
        Mix_Pause(channel);
    m_channelVoices[static_cast<std::size_t>(channel)] = voice;
}

int MixerAudioBackend::channelOf(int voice) const {
    const auto it = std::find(m_channelVoices.begin(), m_channelVoices.end(), voice);
    return it == m_channelVoices.end() ? -1 : static_cast<int>(it - m_channelVoices.begin());
}

void MixerAudioBackend::stop(int voice) {
    std::erase_if(m_waiting, [voice](const Waiting& w) { return w.voice == voice; });
    std::erase(m_pausedVoices, voice);
    const int channel = channelOf(voice);
    if (channel < 0) return;
    // Let go at once; the channel itself fades out and is halted after.
    fadeOut(channel, true);
    // With 0 here playing() is false right away, although the channel sounds until its fade ends.
    m_channelVoices[static_cast<std::size_t>(channel)] = 0;
}

bool MixerAudioBackend::playing(int voice) const {
    for (const Waiting& w : m_waiting)
        if (w.voice == voice) return true;
    // A channel that finished may since play a newer voice: only its own
    // voice counts, and a paused channel still plays.
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setVoiceVolume(int voice, float volume) {
    for (Waiting& w : m_waiting)
        if (w.voice == voice) w.volume = volume;
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudioBackend::setListenerVolume(float volume) { Mix_MasterVolume(mixerVolume(volume)); }

void MixerAudioBackend::setPaused(bool paused) {
    m_paused = paused;
    for (std::size_t c = 0; c < m_channelVoices.size(); ++c) {
        const int channel = static_cast<int>(c);
        const int voice = m_channelVoices[c];
        if (paused) {
            if (voice != 0 && Mix_Playing(channel) && !Mix_Paused(channel)) fadeOut(channel, false);
        } else if (std::find(m_pausedVoices.begin(), m_pausedVoices.end(), voice) == m_pausedVoices.end()) {
            resume(channel);
        }
    }
}

void MixerAudioBackend::setVoicePaused(int voice, bool paused) {
    // Erasing first keeps the voice in the list at most once. It is listed even without a channel,
    // so that start() can find it there.
    std::erase(m_pausedVoices, voice);
    if (paused) m_pausedVoices.push_back(voice);
    const int channel = channelOf(voice);
    if (channel < 0) return;  // still waiting for its clip, or over
    if (paused)
        fadeOut(channel, false);
    else if (!m_paused)
        resume(channel);
}

void MixerAudioBackend::resume(int channel) {
    // A channel fading out to be stopped stays stopped.
    for (const Fading& f : m_fading)
        if (f.channel == channel && f.halt) return;
    // Without this, a resume within the fade would be undone when update reaches the old deadline.
    cancelFade(channel);
    m_gains->resumed(channel);
    Mix_Resume(channel);
}

}  // namespace desktop
