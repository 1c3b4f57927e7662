/*
 * Checks how a sound source turns play, pause, stop and its own removal into voices on an audio
 * backend. The fixture gives an engine a silent backend with fixed clip lengths and keeps a raw
 * pointer to it: a test acts on sources through the scene, then reads from the backend what was
 * played, how loud, and which voices still run. Time passes when a test steps the engine, so the
 * clip lengths decide the moments at which voices are expected to end. Captured log lines show
 * what a source reports when it cannot play.
 */
#include "platform/audio/SoundSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using testkit::stepFrames;
using testkit::stepSeconds;

// The silent backend, keeping the id of every voice it starts.
class VoiceLog : public SilentAudioBackend {
public:
    // The length function is static, so it can be handed to the base class before this object's
    // own members exist.
    VoiceLog() : SilentAudioBackend(lengthOf) {}
    int play(const SoundClip& clip, float volume, bool loop) override {
        // The base class starts the voice and picks its id. Ids are kept in starting order, so
        // voices[0] is the first sound a test played.
        voices.push_back(SilentAudioBackend::play(clip, volume, loop));
        return voices.back();
    }
    std::vector<int> voices;

private:
    static double lengthOf(const std::string& name) {
        static const std::map<std::string, double> lengths = {{"ding", 0.5}, {"music", 3}, {"chime", 2}};
        const auto it = lengths.find(name);
        // A clip that is not in the table lasts one second.
        return it == lengths.end() ? 1.0 : it->second;
    }
};

class SoundSourceTest : public ::testing::Test {
protected:
    SoundSourceTest() {
        auto backend = std::make_unique<VoiceLog>();
        // Taken before the move: afterwards the unique_ptr is empty and the engine owns the
        // backend.
        audio = backend.get();
        eng.audio().setBackend(std::move(backend));
    }
    // A started source on a new object, playing nothing yet.
    SoundSource& source(const char* clip, bool loop = false) {
        auto& s = eng.scene().createObject("speaker").addComponent<SoundSource>();
        s.clip = SoundClip{clip};
        s.loop = loop;
        // Set before the step, because a source starts in the next frame and would then play its
        // clip by itself.
        s.playOnAwake = false;
        eng.step(1.0 / 60);
        return s;
    }
    bool voicePlays(std::size_t index) const {
        // An index with no voice gives false, just like a voice that has ended, so see a voice
        // play first before expecting it to have stopped.
        return index < audio->voices.size() && audio->playing(audio->voices[index]);
    }

    // Declared before the engine, so it is built first and destroyed last and covers the engine's
    // whole life.
    testkit::LogCapture log;
    Engine eng;
    // Not owned. A test that replaces the engine's backend must point this at the new one, as
    // voicePlays() reads through it.
    VoiceLog* audio = nullptr;
};

TEST_F(SoundSourceTest, SceneFieldsReachTheBackendAndPlayOnStart) {
    constexpr const char* kSpeakers = R"({"objects": [
        {"name": "bgsound", "components": [{"type": "SoundSource", "clip": "music", "volume": 0.5, "loop": true}]},
        {"name": "tick", "components": [{"type": "SoundSource", "clip": "ding", "playOnAwake": false}]},
        {"name": "quiet", "components": [{"type": "SoundSource"}]}
    ]})";
    std::string error;
    ASSERT_TRUE(JsonSceneSource::buildFromText(kSpeakers, "scenes/Sound.json", eng.scene(), error)) << error;
    EXPECT_TRUE(audio->played().empty()) << "sources play when they start, in the next frame";
    eng.step(1.0 / 60);
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].clip, "music");
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.5f);
    EXPECT_TRUE(audio->played()[0].loop);
    EXPECT_TRUE(eng.scene().find("bgsound")->findComponent<SoundSource>()->isPlaying());
    EXPECT_EQ(log.lines(), std::vector<std::string>{}) << "a source with no clip playing on awake is quiet";

    // Code that adds a source switches play-on-awake off in the same frame.
    auto& added = eng.scene().find("quiet")->addComponent<SoundSource>();
    added.clip = SoundClip{"ding"};
    added.playOnAwake = false;
    // Two frames give the new source time to start; the count stays at the one play of "bgsound".
    stepFrames(eng, 2);
    EXPECT_EQ(audio->played().size(), 1u);
}

TEST_F(SoundSourceTest, PlayingEndsWhenTheClipHasPlayedOut) {
    struct Case {
        const char* name;
        bool restartAtQuarter;  // play again 0.25 s in
        bool oneShotAtQuarter;  // a 2 s one-shot 0.25 s in
        double playingUntil;    // seconds from the first play
    };
    // The ding lasts 0.5 s. Played again at 0.25 s it ends at 0.25 + 0.5 = 0.75 s; a 2 s chime
    // begun at that moment ends at 2.25 s, long after the ding.
    const Case cases[] = {
        {"one play", false, false, 0.5},
        {"a restart plays the clip from its start", true, false, 0.75},
        {"a one-shot keeps the source playing", false, true, 2.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundSource& s = source("ding");
        s.play();
        stepSeconds(eng, 0.25);
        if (c.restartAtQuarter) s.play();
        if (c.oneShotAtQuarter) s.playOneShot(SoundClip{"chime"});
        // The checks lie 0.05 s either side of the expected end, so they don't hang on the exact
        // frame. For 0.75 this steps 0.45 s to reach 0.7 s, and the 0.1 s below reaches 0.8 s.
        stepSeconds(eng, c.playingUntil - 0.25 - 0.05);
        EXPECT_TRUE(s.isPlaying());
        stepSeconds(eng, 0.1);
        EXPECT_FALSE(s.isPlaying());
        eng.scene().destroyImmediate(s.object());
    }
}

TEST_F(SoundSourceTest, OneShotsOverlapTheMainVoiceAndStopEndsThemAll) {
    SoundSource& s = source("music", true);
    s.volume = 0.8f;
    s.play();
    // With no clip given, the one-shot plays the source's own, here the 3 s music.
    s.playOneShot(0.5f);
    s.playOneShot(SoundClip{"ding"});
    ASSERT_EQ(audio->played().size(), 3u);
    EXPECT_EQ(audio->played()[1].clip, "music");
    EXPECT_FLOAT_EQ(audio->played()[1].volume, 0.4f) << "the one-shot's scale times the source volume";
    EXPECT_FALSE(audio->played()[1].loop) << "a one-shot never loops";
    EXPECT_EQ(audio->played()[2].clip, "ding");
    EXPECT_TRUE(voicePlays(0) && voicePlays(1) && voicePlays(2));

    stepSeconds(eng, 1);
    EXPECT_TRUE(voicePlays(0)) << "the looping main voice outlasts the one-shots";
    EXPECT_FALSE(voicePlays(2));
    // One second in, the music one-shot still has two seconds to go, so stop() must end two
    // running voices and not just the looping one.
    s.stop();
    EXPECT_FALSE(voicePlays(0) || voicePlays(1));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, APausedSourceHoldsWhereItStoodAndGoesOnFromThere) {
    SoundSource& s = source("ding");  // half a second long
    s.play();
    s.playOneShot(SoundClip{"chime"});  // two seconds
    stepSeconds(eng, 0.25);
    s.pause();
    stepSeconds(eng, 5);
    EXPECT_TRUE(voicePlays(0) && voicePlays(1)) << "paused voices still count as playing";
    EXPECT_TRUE(s.isPlaying());

    // If this resume also cleared the source's own pause, the 0.25 s left of the ding would run
    // out within the next second.
    audio->setPaused(true);
    audio->setPaused(false);
    stepSeconds(eng, 1);
    EXPECT_TRUE(voicePlays(0)) << "resuming everything leaves a voice paused on its own";

    s.unPause();
    stepSeconds(eng, 0.2);
    EXPECT_TRUE(voicePlays(0));
    stepSeconds(eng, 0.1);
    EXPECT_FALSE(voicePlays(0)) << "the quarter second that was left";
    EXPECT_TRUE(voicePlays(1));
    // The chime had 2 - 0.25 = 1.75 s left when paused. Since unPause() 0.2 + 0.1 + 1.5 = 1.8 s
    // have run, so it is over too.
    stepSeconds(eng, 1.5);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, ListenerVolumeReachesTheBackend) {
    eng.audio().setListenerVolume(0);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0);
    eng.audio().setListenerVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);
    eng.audio().setListenerVolume(0.25f);
    auto replacement = std::make_unique<VoiceLog>();
    VoiceLog* fresh = replacement.get();
    eng.audio().setBackend(std::move(replacement));
    EXPECT_FLOAT_EQ(fresh->listenerVolume(), 0.25f) << "a new backend starts at the current volume";
    audio = fresh;
    SoundSource& s = source("ding");
    s.play();
    ASSERT_EQ(fresh->played().size(), 1u);
    EXPECT_FLOAT_EQ(fresh->played()[0].volume, 1) << "the source's own volume; the backend applies the listener's";
}

TEST_F(SoundSourceTest, DisablingOrDestroyingASourceStopsItsVoices) {
    enum class End { DisableSource, DeactivateObject, DestroySource, DestroyObject, DestroyParent };
    const std::pair<const char*, End> cases[] = {
        {"source disabled", End::DisableSource},  {"object deactivated", End::DeactivateObject},
        {"source destroyed", End::DestroySource}, {"object destroyed", End::DestroyObject},
        {"parent destroyed", End::DestroyParent},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        Object& room = eng.scene().createObject("room");
        auto& s = eng.scene().createObject("radio", &room).addComponent<SoundSource>();
        s.clip = SoundClip{"music"};
        s.loop = true;
        eng.step(1.0 / 60);
        s.playOneShot(SoundClip{"chime"});
        // The list keeps growing from case to case, so the newest two voices are found from its
        // end: the looping music, started by the step because play-on-awake was left on, and then
        // the chime.
        const std::size_t first = audio->voices.size() - 2;
        ASSERT_TRUE(voicePlays(first) && voicePlays(first + 1));
        switch (end) {
            case End::DisableSource:
                s.setEnabled(false);
                break;
            case End::DeactivateObject:
                s.object().setActive(false);
                break;
            case End::DestroySource:
                eng.scene().destroy(s);
                break;
            case End::DestroyObject:
                eng.scene().destroy(s.object());
                break;
            case End::DestroyParent:
                eng.scene().destroy(room);
                break;
        }
        // Taken before the step, since the room may be gone after it. With the parent destroyed
        // the reference then tests false; otherwise the room is still there and is removed before
        // the next case.
        const ObjectRef leftOver(&room);
        eng.step(1.0 / 60);
        EXPECT_FALSE(voicePlays(first) || voicePlays(first + 1));
        if (leftOver) eng.scene().destroyImmediate(*leftOver);
    }
}

TEST_F(SoundSourceTest, EnabledAgainAPlayOnAwakeSourcePlaysAgain) {
    auto& s = eng.scene().createObject("bgsound").addComponent<SoundSource>();
    s.clip = SoundClip{"music"};
    s.loop = true;
    eng.step(1.0 / 60);
    // No frame is stepped between these switches and the checks, so both the stop and the new play
    // have to happen within setActive().
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio->played().size(), 2u);
}

TEST_F(SoundSourceTest, ACopyOwnsNoneOfTheOriginalsVoices) {
    SoundSource& original = source("music", true);
    original.play();
    // Copied while the original plays: a voice id carried over would make the copy report itself
    // as playing, and destroying it could silence the original.
    Object& copy = eng.scene().instantiate(original.object(), nullptr);
    auto* copied = copy.findComponent<SoundSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    eng.scene().destroyImmediate(copy);
    EXPECT_TRUE(original.isPlaying());
}

// The soak found it: hours of headless play grew the record of plays without end.
TEST(SilentAudioBackendTest, ItsRecordOfPlaysStaysBoundedAndKeepsTheLatest) {
    SilentAudioBackend audio;
    const std::size_t plays = 5 * SilentAudioBackend::kMostRemembered + 3;
    for (std::size_t i = 0; i < plays; ++i) audio.play(SoundClip{"tap" + std::to_string(i)}, 1, false);
    EXPECT_LE(audio.played().size(), SilentAudioBackend::kMostRemembered);
    // The lower bound leaves the backend free to drop old plays in batches, as long as at least
    // half the limit stays.
    EXPECT_GE(audio.played().size(), SilentAudioBackend::kMostRemembered / 2);
    EXPECT_EQ(audio.played().back().clip, "tap" + std::to_string(plays - 1));
}

TEST_F(SoundSourceTest, NothingToPlayWritesOneLineAndPlaysNothing) {
    struct Case {
        const char* name;
        const char* clip;
        bool enabled;
        bool oneShot;
        std::string line;
    };
    const Case cases[] = {
        {"play without a clip", "", true, false, "sound source on \"speaker\" has no clip to play"},
        {"one-shot without a clip", "", true, true, "sound source on \"speaker\" has no clip to play"},
        {"play while disabled", "ding", false, false, "sound source on \"speaker\" is disabled"},
        {"one-shot while disabled", "ding", false, true, "sound source on \"speaker\" is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundSource& s = source(c.clip);
        s.setEnabled(c.enabled);
        // Cleared after the set-up, so the single line expected below has to come from the play
        // call.
        log.clear();
        const std::size_t before = audio->played().size();
        if (c.oneShot)
            s.playOneShot();
        else
            s.play();
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(audio->played().size(), before);
        EXPECT_FALSE(s.isPlaying());
        eng.scene().destroyImmediate(s.object());
    }

    log.clear();
    // A reference to no source can still be called through: the call is expected to log one line
    // and return.
    Ref<SoundSource> missing;
    missing->play();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing SoundSource"}) << "the missing source, and nothing else";
}

}  // namespace

namespace {

TEST_F(SoundSourceTest, MusicAndEffectsFollowTheirOwnVolumeAlsoWhileTheyPlay) {
    SoundSource& music = source("music", true);
    music.music = true;
    music.volume = 0.8f;
    SoundSource& effect = source("chime", true);
    effect.volume = 0.5f;
    music.play();
    effect.play();
    // A voice sounds at its source's volume times its kind's: 0.8 * 0.25 = 0.2 for the music.
    eng.audio().setKindVolume(SoundKind::Music, 0.25f);
    EXPECT_FLOAT_EQ(audio->voiceVolume(audio->voices[0]), 0.2f) << "the music that plays turns down at once";
    EXPECT_FLOAT_EQ(audio->voiceVolume(audio->voices[1]), 0.5f) << "the effects keep theirs";
    eng.audio().setKindVolume(SoundKind::Effect, 0.5f);
    EXPECT_FLOAT_EQ(audio->voiceVolume(audio->voices[1]), 0.25f);
    // Scale, source volume and kind volume are each 0.5, which gives 0.125. The backend receives
    // this product, whereas the listener's volume is left for it to apply.
    effect.playOneShot(SoundClip{"ding"}, 0.5f);
    EXPECT_FLOAT_EQ(audio->played().back().volume, 0.125f) << "a new sound starts at its kind's volume";
    // Held at 1. The voice returns to 0.8 because the new volume is worked out from the source's
    // own; scaling the current 0.2 by 1 would have left it quiet.
    eng.audio().setKindVolume(SoundKind::Music, 2.0f);
    EXPECT_FLOAT_EQ(eng.audio().kindVolume(SoundKind::Music), 1.0f);
    EXPECT_FLOAT_EQ(audio->voiceVolume(audio->voices[0]), 0.8f) << "and back up to the source's own";
    music.stop();
    eng.audio().setKindVolume(SoundKind::Music, 0.5f);
    // The backend answers -1 for a voice that no longer plays, so the change of volume has not
    // brought it back.
    EXPECT_FLOAT_EQ(audio->voiceVolume(audio->voices[0]), -1) << "a stopped voice is let be";
}

}  // namespace
