#include "web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <limits>

#include "platform/audio/ClipBakery.h"
#include "platform/core/DebugLog.h"
#include "web/PageBridge.h"

namespace web {

namespace {

// Pieces small enough that several fit in a frame's share on a slow phone.
constexpr std::int64_t kSynthPiece = 4096;
constexpr std::int64_t kCopyPiece = 32768;

}  // namespace

WebAudioBackend::WebAudioBackend(const std::filesystem::path& soundsDir)
    : m_sounds(soundsDir), m_clock(engine::RecipeLengths(soundsDir)) {
    const std::vector<std::string> order = engine::bakingOrder(soundsDir);
    m_queue.assign(order.begin(), order.end());
}

WebAudioBackend::~WebAudioBackend() = default;

void WebAudioBackend::startMaking(const std::string& name) {
    std::string problem;
    const engine::SoundRecipe* recipe = m_sounds.recipe(name, &problem);
    if (!recipe) {
        finish(name, 0, problem);
        return;
    }
    m_making.emplace();
    m_making->name = name;
    m_making->synthesis = std::make_unique<engine::Synthesis>(*recipe);
}

void WebAudioBackend::finish(const std::string& name, int page, std::string problem) {
    m_clips[name] = page;
    if (page == 0) m_problems[name] = std::move(problem);
}

bool WebAudioBackend::makePiece() {
    while (!m_making) {
        if (m_queue.empty()) return false;
        const std::string name = m_queue.front();
        m_queue.pop_front();
        if (!m_clips.contains(name)) startMaking(name);
    }
    Making& making = *m_making;
    if (making.synthesis) {
        if (!making.synthesis->advance(kSynthPiece)) return true;
        making.pcm = making.synthesis->take();
        making.synthesis.reset();
        making.page = tb_audio_clip_begin(static_cast<int>(making.pcm.frames()), making.pcm.channels,
                                          engine::kSampleRate);
        if (making.page == 0) {
            finish(making.name, 0, "the browser has no sound");
            m_making.reset();
        }
        return true;
    }
    const std::int64_t frames = making.pcm.frames();
    const std::int64_t count = std::min(kCopyPiece, frames - making.sent);
    if (count > 0)
        tb_audio_clip_fill(making.page, making.pcm.samples.data() + making.sent * making.pcm.channels,
                           static_cast<int>(making.sent), static_cast<int>(count));
    making.sent += std::max<std::int64_t>(count, 0);
    if (making.sent >= frames) {
        finish(making.name, making.page, {});
        m_making.reset();
    }
    return true;
}

bool WebAudioBackend::makeAhead(double milliseconds) {
    const double until = emscripten_get_now() + milliseconds;
    bool more = true;
    while (more && emscripten_get_now() < until) more = makePiece();
    startWaiting();
    return more;
}

int WebAudioBackend::pageClip(const std::string& name) {
    if (!m_clips.contains(name)) {
        // Asked for before its turn: made now, whole; the one on its way (the music) waits.
        std::optional<Making> aside;
        if (m_making && m_making->name != name) aside.swap(m_making);
        if (!m_making) {
            std::erase(m_queue, name);
            startMaking(name);
        }
        while (m_making) makePiece();
        m_making.swap(aside);
    }
    const auto it = m_clips.find(name);
    if (it == m_clips.end()) return 0;
    if (const auto problem = m_problems.find(name); problem != m_problems.end()) {
        if (!problem->second.empty())
            engine::debugLog().write("Sound \"" + name + "\" can't be played: " + problem->second);
        m_problems.erase(problem);
    }
    return it->second;
}

void WebAudioBackend::sound(int voice, int page, float volume, bool loop) {
    if (page) tb_audio_play(voice, page, volume, loop ? 1 : 0);
}

int WebAudioBackend::play(const engine::SoundClip& clip, float volume, bool loop) {
    const int voice = m_clock.play(clip, volume, loop);
    // The music waits until it is made: a loop may start a little late, a frame never stalls.
    if (tb_audio_running() && (!loop || m_clips.contains(clip.name)))
        sound(voice, pageClip(clip.name), volume, loop);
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
    for (WaitingLoop& w : m_waiting)
        if (w.voice == voice) w.volume = volume;
    tb_audio_voice_volume(voice, volume);
}

void WebAudioBackend::update(double realSeconds) {
    m_clock.update(realSeconds);
    startWaiting();
}

void WebAudioBackend::startWaiting() {
    if (m_waiting.empty() || !tb_audio_running()) return;
    std::erase_if(m_waiting, [this](const WaitingLoop& w) {
        if (!m_clock.playing(w.voice)) return true;
        if (!m_clips.contains(w.clip)) {
            // Moved to the front of what is made next.
            if (!m_making || m_making->name != w.clip) {
                std::erase(m_queue, w.clip);
                m_queue.push_front(w.clip);
            }
            return false;
        }
        sound(w.voice, pageClip(w.clip), w.volume, true);
        return true;
    });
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
