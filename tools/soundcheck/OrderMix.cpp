/*
 * Replays a script against a headless game whose audio backend notes the start, volume and stop of
 * each voice, then mixes those notes with the baked clips and measures the result. The recorder
 * must be in place before the scene loads, so that sounds started by loading are caught as well.
 * Mixing happens after the run, from the recorded times alone. A script or scene that fails to
 * load returns early with the problem set and the other figures at their defaults.
 */
#include "soundcheck/OrderMix.h"

#include <memory>
#include <vector>

#include "headless/HeadlessBackend.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixChain.h"
#include "platform/audio/RecipeLengths.h"
#include "run/HeadlessRunner.h"
#include "run/ReplayPlayer.h"
#include "run/ReplayScript.h"
#include "soundcheck/SoundFigures.h"

namespace soundcheck {

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kSettleSeconds = 3.0;

// The silent backend, writing down when each voice starts and stops.
class VoiceRecorder : public engine::SilentAudioBackend {
public:
    // Times are in seconds on the recorder's own clock; a negative stopAt means the voice was
    // never cut short.
    struct Voice {
        int id;
        std::string clip;
        double at, volume, stopAt = -1;
        bool loop;
    };
    explicit VoiceRecorder(const std::filesystem::path& sounds) : SilentAudioBackend(engine::RecipeLengths(sounds)) {}

    int play(const engine::SoundClip& clip, float volume, bool loop) override {
        const int id = SilentAudioBackend::play(clip, volume, loop);
        voices.push_back({id, clip.name, m_clock, volume, -1, loop});
        return id;
    }
    void stop(int voice) override {
        // Asked before the base class handles the stop, while the voice can still count as
        // playing. A voice that had already ended by itself keeps its -1, and a stop time once
        // written is not overwritten.
        if (playing(voice))
            for (Voice& v : voices)
                if (v.id == voice && v.stopAt < 0) v.stopAt = m_clock;
        SilentAudioBackend::stop(voice);
    }
    void update(double realSeconds) override {
        // The clock adds up the time passed to update, so voices started between two updates share
        // one start time.
        m_clock += realSeconds;
        SilentAudioBackend::update(realSeconds);
    }

    std::vector<Voice> voices;

private:
    double m_clock = 0;
};

}  // namespace

OrderMix mixOrder(const std::filesystem::path& contentDir, const std::filesystem::path& replay,
                  const std::map<std::string, engine::PcmClip>& clips) {
    OrderMix result;
    const headless::ReplayParse parsed = headless::loadReplayScript(replay);
    if (!parsed.ok()) {
        result.problem = parsed.error;
        return result;
    }
    headless::BackendSettings settings;
    settings.contentDir = contentDir;
    settings.buildList = {"Splash", "MainMenu", "Selection", "Food1"};
    headless::HeadlessBackend backend(settings);
    auto recorder = std::make_unique<VoiceRecorder>(contentDir / "sounds");
    // Taken before the pointer is moved away: the move hands over ownership but leaves the object
    // where it is, so the notes stay readable while the backend lives.
    VoiceRecorder& voices = *recorder;
    backend.engine().audio().setBackend(std::move(recorder));
    headless::HeadlessRunner runner(backend, kStep);
    std::string error;
    if (!backend.loadScene("Selection", error)) {
        result.problem = error;
        return result;
    }
    headless::ReplayPlayer player(parsed.script);
    runner.setReplay(&player);
    // The extra three seconds let sounds started by the last action ring out; a script ending at
    // 40 s is run and mixed to 43 s.
    result.seconds = parsed.script.endTime() + kSettleSeconds;
    runner.runUntil(result.seconds);
    runner.setReplay(nullptr);

    std::vector<engine::MomentVoice> moment;
    for (const VoiceRecorder::Voice& v : voices.voices) {
        const auto clip = clips.find(v.clip);
        // A voice without a baked clip is left out of the mix and also out of the voice count.
        if (clip == clips.end()) continue;
        moment.push_back({&clip->second, v.at, v.volume, v.loop, 0, v.stopAt});
    }
    result.voices = static_cast<int>(moment.size());
    double before = 0;
    const std::vector<float> mix = engine::mixMoment(moment, result.seconds, &before);
    result.sumPeakDb = toDb(before);
    result.outPeakDb = peakDb(mix);
    result.loudest = loudestMoment(mix);
    return result;
}

}  // namespace soundcheck
