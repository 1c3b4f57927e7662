/*
 * Drives the desktop sound backend through SDL_mixer on a dummy driver, and checks what happens
 * when no device opens. The fixture sets the driver, opens the backend, waits for its clips and
 * hands it to each test, which plays, stops or pauses voices by id and then reads SDL_mixer's own
 * channels to see what arrived. Those channels belong to the whole process, so a test that opens a
 * second mixer must first let go of the fixture's. Fades and waiting voices move on only in
 * update, or in an engine step, so tests call these before counting channels.
 */
#include "desktop/audio/MixerAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/audio/OpenDesktopAudio.h"
#include "platform/Engine.h"
#include "platform/audio/SoundFolder.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

using engine::SoundClip;

// The clip length test reads its recipes from this folder too, so the expected and the played
// length come from the same recipe.
const std::filesystem::path kSounds = std::filesystem::path(TB_CONTENT_DIR) / "sounds";

// SDL takes its sound driver from SDL_AUDIODRIVER: "dummy" plays into
// nothing, so no test needs a real device. The old value comes back after.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied before setenv, which may invalidate the pointer that getenv gave.
        if (const char* old = getenv("SDL_AUDIODRIVER")) m_old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    // A variable that was not set before is removed again, not left behind empty.
    ~AudioDriver() {
        if (m_old)
            setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // A copy would put the old value back a second time, perhaps while another driver is still
    // wanted.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    // Empty when the variable was not set, which is not the same as set to an empty string.
    std::optional<std::string> m_old;
};

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string soundOff;
        backend = desktop::openDesktopAudio(kSounds, soundOff);
        EXPECT_EQ(soundOff, "");
        // Opening can fall back to a silent backend, for which the cast in mixer() would be
        // undefined. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(dynamic_cast<desktop::MixerAudioBackend*>(backend.get()))
            << (log.lines().empty() ? "no log line" : log.lines().front());
        // With every clip made, play takes a channel at once. Otherwise the voices would still
        // wait and the channel counts would depend on timing.
        mixer().finishBaking();
    }

    // Valid only while the fixture holds the backend, so not after a test has moved it into an
    // engine or reset it.
    desktop::MixerAudioBackend& mixer() { return static_cast<desktop::MixerAudioBackend&>(*backend); }

    // A mixer of its own whose clips are made only once the test lets them
    // (clips->finish()); the fixture's own mixer is let go first.
    struct HeldMixer {
        std::unique_ptr<desktop::MixerAudioBackend> mixer;
        // Points into the bakery that the mixer owns, so it must not be used once the mixer is
        // gone.
        engine::ClipBakery* clips = nullptr;
    };
    static HeldMixer heldMixer() {
        std::string problem;
        auto device = desktop::MixerDevice::open(problem);
        EXPECT_TRUE(device) << problem;
        // The caller gets a null mixer and has to check for it before using either member.
        if (!device) return {};
        auto bakery = std::make_unique<engine::ClipBakery>(kSounds, engine::ClipBakery::Start::Held);
        // Taken before the bakery is moved into the mixer; the move changes the owner, not the
        // address.
        engine::ClipBakery* clips = bakery.get();
        return {std::make_unique<desktop::MixerAudioBackend>(std::move(device), std::move(bakery)), clips};
    }

    // The first mixer channel that plays, -1 when none does.
    static int firstPlayingChannel() {
        // Asking for -1 channels changes nothing and returns how many there are.
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_Playing(c)) return c;
        return -1;
    }
    // Counts paused channels and those still fading out as well, so it can be higher than the
    // number of voices the backend calls playing.
    static int playingChannelCount() { return Mix_Playing(-1); }
    // A stop or a pause fades out first; the mixer's clock moves past it.
    void fadesOver() { backend->update(engine::kFadeOutSeconds); }

    // Declared first and so destroyed last: the backend closes its device before the old driver
    // name comes back.
    AudioDriver driver{"dummy"};
    engine::testkit::LogCapture log;
    std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(MixerAudioBackendTest, PlaysLoopsAndStopsEachVoiceOnItsOwn) {
    const int music = backend->play(SoundClip{"music"}, 1, true);
    const int ding = backend->play(SoundClip{"ding"}, 1, false);
    EXPECT_TRUE(backend->playing(music));
    EXPECT_TRUE(backend->playing(ding));
    EXPECT_EQ(playingChannelCount(), 2);

    backend->stop(ding);
    EXPECT_FALSE(backend->playing(ding));
    EXPECT_TRUE(backend->playing(music));

    // The channel the ding had is free again: a new voice takes it, and the
    // stopped voice does not come back with it.
    const int again = backend->play(SoundClip{"ding"}, 1, false);
    EXPECT_TRUE(backend->playing(again));
    EXPECT_FALSE(backend->playing(ding));
    // The id is a new one, so the old id can't be taken for the new voice.
    EXPECT_NE(again, ding);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MixerAudioBackendTest, ClipsReachTheDeviceAtTheirSynthesisedLength) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks what the device really opened with. The byte count below holds only for this rate and
    // for 16-bit samples, so a mismatch ends the test here.
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(rate, engine::kSampleRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    engine::SoundFolder folder(kSounds);
    for (const char* name : {"ding", "music"}) {
        SCOPED_TRACE(name);
        const int voice = backend->play(SoundClip{name}, 1, false);
        ASSERT_EQ(playingChannelCount(), 1);
        const int channel = firstPlayingChannel();
        // A mono clip is played on both speakers, at its own speed.
        const auto frames = engine::clipFrames(*folder.recipe(name));
        // The length is in bytes: 1000 mono frames on a stereo device make 1000 * 2 * 2 = 4000.
        EXPECT_EQ(Mix_GetChunk(channel)->alen, static_cast<Uint32>(frames * 2 * channels));
        // Stopped and faded out, or the next name would find two channels playing instead of one.
        backend->stop(voice);
        fadesOver();
    }
}

TEST_F(MixerAudioBackendTest, SourceAndListenerVolumesReachTheMixer) {
    engine::Engine eng;
    eng.audio().setBackend(std::move(backend));
    eng.audio().setListenerVolume(0.25f);
    // Passing -1 only reads the volume. MIX_MAX_VOLUME is 128, so 0.25 gives 32.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);

    auto& source = eng.scene().createObject("speaker").addComponent<engine::SoundSource>();
    source.clip = SoundClip{"coin"};
    source.volume = 0.5f;
    // Leaves the play() below as the only start, so exactly one channel is expected.
    source.playOnAwake = false;
    eng.step(1.0 / 60);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(playingChannelCount(), 1);
    // The channel holds the source's volume alone, 64 of 128. The listener's 0.25 sits in the
    // master volume and is not multiplied in here.
    EXPECT_EQ(Mix_Volume(firstPlayingChannel(), -1), MIX_MAX_VOLUME / 2);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    // The source is over at once, but its channel plays on until the engine's step has carried the
    // backend past the fade.
    eng.step(engine::kFadeOutSeconds);
    EXPECT_EQ(playingChannelCount(), 0);
}

TEST_F(MixerAudioBackendTest, TheMusicVolumeReachesTheMusicThatPlaysAndOneStillWaitingForItsClip) {
    {
        // Lives only in this block: it takes the fixture's backend with it when it ends, before
        // heldMixer opens a device of its own.
        engine::Engine eng;
        eng.audio().setBackend(std::move(backend));
        auto& music = eng.scene().createObject("bgsound").addComponent<engine::SoundSource>();
        music.clip = SoundClip{"music"};
        music.loop = true;
        music.music = true;
        music.playOnAwake = false;
        auto& effect = eng.scene().createObject("speaker").addComponent<engine::SoundSource>();
        effect.clip = SoundClip{"ding"};
        effect.playOnAwake = false;
        eng.step(1.0 / 60);
        music.play();
        ASSERT_EQ(playingChannelCount(), 1);
        // Kept now, while only the music plays; once the effect starts, the first playing channel
        // could be either.
        const int musicChannel = firstPlayingChannel();
        eng.audio().setKindVolume(engine::SoundKind::Music, 0.5f);
        EXPECT_EQ(Mix_Volume(musicChannel, -1), MIX_MAX_VOLUME / 2) << "at once, while it plays";
        eng.audio().setKindVolume(engine::SoundKind::Effect, 0.25f);
        EXPECT_EQ(Mix_Volume(musicChannel, -1), MIX_MAX_VOLUME / 2) << "the effects' volume leaves it";
        effect.play();
        ASSERT_EQ(playingChannelCount(), 2);
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            if (Mix_Playing(c) && c != musicChannel) {
                EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME / 4) << "a new effect starts at the effects' volume";
            }
        }

    }
    // A voice still waiting for its clip starts at the volume set meanwhile.
    HeldMixer held = heldMixer();
    ASSERT_TRUE(held.mixer);
    const int waiting = held.mixer->play(SoundClip{"music"}, 1, true);
    // Replaces the volume of 1 given to play, although the voice has no channel yet.
    held.mixer->setVoiceVolume(waiting, 0.5f);
    held.clips->finish();
    // No time passes, but this is where a voice whose clip is now made gets its channel.
    held.mixer->update(0);
    ASSERT_EQ(playingChannelCount(), 1);
    EXPECT_EQ(Mix_Volume(firstPlayingChannel(), -1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudioBackendTest, PauseHoldsEveryVoiceAndResumeLetsThemGoOn) {
    const int music = backend->play(SoundClip{"music"}, 1, true);
    backend->play(SoundClip{"ding"}, 1, false);
    backend->setPaused(true);
    fadesOver();
    // Mix_Paused(-1) counts the paused channels: the music and the ding.
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_TRUE(backend->playing(music)) << "a paused voice still plays";
    backend->play(SoundClip{"tap"}, 1, false);
    // No fade is waited for here: a voice that has not sounded yet is held from the start.
    EXPECT_EQ(Mix_Paused(-1), 3) << "a voice started while paused waits too";
    backend->setPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(backend->playing(music));
}

// A voice sounds only when neither its own pause nor the whole pause holds it. The paused channels
// go 1, still 1 after a whole pause and resume, 0 after the music's own resume, then 2 once
// everything is paused.
TEST_F(MixerAudioBackendTest, AVoicePausedOnItsOwnStaysPausedThroughAWholePauseAndResume) {
    const int music = backend->play(SoundClip{"music"}, 1, true);
    const int ding = backend->play(SoundClip{"ding"}, 1, false);
    backend->setVoicePaused(music, true);
    fadesOver();
    EXPECT_EQ(Mix_Paused(-1), 1);
    backend->setPaused(true);
    backend->setPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 1) << "the music waits for its own resume";
    backend->setVoicePaused(music, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    backend->setPaused(true);
    // The ding was not paused on its own, and this call must not cancel the whole pause that is
    // still fading in.
    backend->setVoicePaused(ding, false);
    fadesOver();
    EXPECT_EQ(Mix_Paused(-1), 2) << "a voice resumed on its own still waits while everything is paused";
    backend->setPaused(false);
    EXPECT_TRUE(backend->playing(music));
}

TEST_F(MixerAudioBackendTest, AStopOrAPauseFadesOutBeforeTheChannelHaltsOrPauses) {
    const int music = backend->play(SoundClip{"music"}, 1, true);
    const int ding = backend->play(SoundClip{"ding"}, 1, false);
    backend->stop(ding);
    EXPECT_FALSE(backend->playing(ding)) << "the voice is over at once";
    EXPECT_EQ(playingChannelCount(), 2) << "its channel still fades out";
    const int tap = backend->play(SoundClip{"tap"}, 1, false);
    EXPECT_EQ(playingChannelCount(), 3) << "a new voice takes another channel, not the fading one";
    // Two halves make one whole fade: the ding's channel is still there after the first and gone
    // after the second.
    backend->update(engine::kFadeOutSeconds / 2);
    EXPECT_EQ(playingChannelCount(), 3);
    backend->update(engine::kFadeOutSeconds / 2);
    EXPECT_EQ(playingChannelCount(), 2);

    backend->setPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 0) << "fading out first";
    backend->setPaused(false);
    fadesOver();
    EXPECT_EQ(Mix_Paused(-1), 0) << "a resume within the fade calls the pause off";
    backend->stop(tap);
    // The resume comes while the stop is still fading, the moment at which it could wrongly call
    // the stop off as it does a pause.
    backend->setVoicePaused(tap, false);
    fadesOver();
    EXPECT_EQ(playingChannelCount(), 1) << "a stopped voice does not come back with a resume";
    EXPECT_TRUE(backend->playing(music));
}

// Covers a name with no recipe file and a name that would lead out of the sounds folder. Each is
// played twice, yet only one line is logged for it.
TEST_F(MixerAudioBackendTest, SoundWithoutAUsableRecipeSaysSoOnceAndNeverPlays) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"no-such", "Sound \"no-such\" can't be played: sounds/no-such.json: can't be read"},
        {"../music", "Sound \"../music\" can't be played: \"../music\" is not a sound name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const int first = backend->play(SoundClip{c.name}, 1, false);
        // Looping, so the voice could not simply have run to its end before the check below.
        const int second = backend->play(SoundClip{c.name}, 1, true);
        // Lets the clips finish, and the update after it take up the result, before the voices and
        // the log are checked.
        mixer().finishBaking();
        backend->update(0);
        EXPECT_FALSE(backend->playing(first));
        EXPECT_FALSE(backend->playing(second));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.line);
    }
    EXPECT_EQ(playingChannelCount(), 0);
}

TEST_F(MixerAudioBackendTest, AVoiceWhoseClipIsStillBeingMadeStartsOnceItIsMade) {
    // The held mixer needs the device to itself, and heldMixer does not let go of the fixture's.
    backend.reset();
    HeldMixer made = heldMixer();
    ASSERT_TRUE(made.mixer);
    desktop::MixerAudioBackend& held = *made.mixer;
    engine::ClipBakery& clips = *made.clips;

    const int music = held.play(SoundClip{"music"}, 0.5f, true);
    const int ding = held.play(SoundClip{"ding"}, 1, false);
    held.stop(ding);
    // No clip is made yet, so this update has nothing to start.
    held.update(0);
    EXPECT_TRUE(held.playing(music)) << "it counts as playing while it waits";
    EXPECT_EQ(playingChannelCount(), 0) << "nothing waited for the synthesis";

    clips.finish();
    held.update(0);
    EXPECT_TRUE(held.playing(music));
    ASSERT_EQ(playingChannelCount(), 1) << "the stopped ding never starts";
    // The 0.5 given to play was kept through the wait: 64 of 128.
    EXPECT_EQ(Mix_Volume(firstPlayingChannel(), -1), MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST(DesktopAudioFallbackTest, NoSoundDeviceMeansOneLineAndASilentGameWithRecipeLengths) {
    // SDL has no driver of this name, so opening the device fails on every machine.
    AudioDriver driver("no-such-driver");
    engine::testkit::LogCapture log;
    std::string soundOff;
    auto backend = desktop::openDesktopAudio(kSounds, soundOff);
    ASSERT_TRUE(dynamic_cast<engine::SilentAudioBackend*>(backend.get()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(soundOff, log.lines()[0]) << "the same line for the terminal";
    EXPECT_TRUE(log.lines()[0].starts_with("Sound is off: no sound device (")) << log.lines()[0];
    EXPECT_TRUE(log.lines()[0].ends_with("); the game runs silent")) << log.lines()[0];

    // The tap lasts 0.07 s.
    const int tap = backend->play(SoundClip{"tap"}, 1, false);
    // The silent backend counts only the time it is given: 0.06 s is short of the tap's 0.07 s,
    // and 0.02 s more makes 0.08 s, past its end. No real time is waited for.
    backend->update(0.06);
    EXPECT_TRUE(backend->playing(tap));
    backend->update(0.02);
    EXPECT_FALSE(backend->playing(tap));
}

// What the process writes on its standard error (descriptor 2) while it lives.
class StderrCapture {
public:
    StderrCapture() {
        // Flushed before the switch, so that text buffered earlier does not end up in the capture.
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(2);
        // Switches the descriptor itself, so that a C library's direct writes are caught along
        // with those through stderr.
        dup2(fileno(m_file), 2);
    }
    ~StderrCapture() {
        // Puts descriptor 2 back first; it would otherwise go on pointing at the temporary file
        // after the fclose.
        restore();
        std::fclose(m_file);
    }
    // A copy would close the same file and the same saved descriptor twice.
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // Ends the capture: what is written to standard error afterwards goes to its old place and is
    // not in the result.
    std::string text() {
        restore();
        std::string out;
        // Descriptor 2 shared its position with this file, which therefore stands at the end of
        // what was written.
        std::rewind(m_file);
        // An int, so that a byte of 255 is not mistaken for EOF.
        for (int c; (c = std::fgetc(m_file)) != EOF;) out += static_cast<char>(c);
        return out;
    }

private:
    void restore() {
        // Lets both text() and the destructor call this; the second call does nothing.
        if (m_saved < 0) return;
        // Flushed while descriptor 2 still leads to the file, so the last buffered text is
        // captured.
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::FILE* m_file = nullptr;
    // The old standard error, or -1 once it has been put back.
    int m_saved = -1;
};

TEST(DesktopAudioFallbackTest, WithoutASoundCardOnlyTheGamesOwnLineIsSaid) {
    // ALSA looks for a card; where there is none (as in CI) it would print its own errors on stderr.
    AudioDriver driver("alsa");
    engine::testkit::LogCapture log;
    StderrCapture err;
    std::string soundOff;
    auto backend = desktop::openDesktopAudio(kSounds, soundOff);
    // Read before the checks, so the capture holds only what opening the sound wrote.
    const std::string printed = err.text();
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    EXPECT_EQ(printed, "");
    // On a machine with a sound card the device may open and the line stays empty; nothing printed
    // is then all that is asked.
    if (!soundOff.empty()) {
        EXPECT_TRUE(soundOff.starts_with("Sound is off: ")) << soundOff;
    }
}

}  // namespace
