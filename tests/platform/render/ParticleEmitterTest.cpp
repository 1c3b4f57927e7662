/*
 * Runs particle emitters inside a real Engine and checks how many particles they hold, how these
 * move and look, and when emitting starts and ends. Most tests take an emitter from emitter(), set
 * its public fields, call play() and step the engine, then read particles(). A burst appears
 * within play() itself, while the rate adds particles as game time passes. Limits are checked for
 * one pool and for the scene's shared count, and some tests capture the log to check what is
 * reported.
 */
#include "platform/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using testkit::stepFrames;
using testkit::stepSeconds;

// An emitter that emits only when asked to, with particles that outlive the test unless told otherwise.
ParticleEmitter& emitter(Engine& eng, float lifetime = 100) {
    // The scene owns the component, so the reference holds only while the engine and this object
    // live. Tests that call this twice get two objects of the same name.
    auto& e = eng.scene().createObject("pan").addComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.lifetime = lifetime;
    e.maxParticles = 1000;
    return e;
}

int count(const ParticleEmitter& e) { return static_cast<int>(e.particles().size()); }

TEST(ParticleEmitterTest, BurstsAndRateEmitOverGameTime) {
    struct Case {
        const char* name;
        int burst;
        float rate, duration;
        bool loop;
        int maxParticles;
        double seconds;
        int emitted;
        bool playingAfter;
    };
    // The looping case adds up as bursts at 0, 1 and 2 seconds, 3 x 3 = 9, plus 2.5 s at 10 a
    // second, 25, making 34. The single cycle gives 2 + 10 = 12 and nothing in the two seconds
    // after it.
    const Case cases[] = {
        {"a burst alone", 5, 0, 0, false, 1000, 1, 5, false},
        {"rate over a cycle", 0, 10, 2, false, 1000, 1, 10, true},
        {"one cycle then quiet", 2, 10, 1, false, 1000, 3, 12, false},
        {"looping cycles burst again", 3, 10, 1, true, 1000, 2.5, 34, true},
        {"endless loop without a duration", 0, 30, 0, true, 1000, 2, 60, true},
        {"the pool cap holds", 10, 1000, 1, true, 20, 1, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine eng;
        ParticleEmitter& e = emitter(eng);
        e.burst = c.burst;
        e.rate = c.rate;
        e.duration = c.duration;
        e.loop = c.loop;
        e.maxParticles = c.maxParticles;
        e.play();
        // Counted before the first step too, because the burst is already there and a peak above
        // the cap could come at any moment.
        int most = count(e);
        // Adding a half before the cast rounds to the nearest frame, so 2.5 s is 150 frames even
        // if the product falls just short.
        for (int frame = 0; frame < static_cast<int>(c.seconds * 60 + 0.5); ++frame) {
            eng.step(1.0 / 60);
            most = std::max(most, count(e));
        }
        EXPECT_EQ(count(e), c.emitted);
        EXPECT_LE(most, c.maxParticles);
        EXPECT_EQ(e.isPlaying(), c.playingAfter);
    }
}

// A frame of a thousand seconds once ran its cycles one by one, for ever.
TEST(ParticleEmitterTest, AVeryLongFrameEmitsWhatItsCyclesWouldAndEndsAtOnce) {
    Engine eng;
    // A lifetime of 1e7 s outlasts the 2000 s step, so every burst is still there to be counted:
    // 2000 / 0.5 = 4000 cycles.
    ParticleEmitter& e = emitter(eng, 1e7f);
    e.maxParticles = ParticleEmitter::kMostParticles;
    e.burst = 1;
    e.rate = 0;
    e.duration = 0.5f;
    e.play();
    eng.step(2000);
    EXPECT_EQ(count(e), 1 + 4000) << "the first burst, then one per cycle";

    ParticleEmitter& busy = emitter(eng);
    busy.rate = 100;
    busy.duration = 0.01f;
    busy.play();
    // 1e9 s in cycles of 0.01 s is 1e11 of them, too many to step through and more than a 32-bit
    // count can hold.
    eng.step(1e9);
    EXPECT_EQ(count(busy), 1000) << "the pool is full, and no more";
    EXPECT_TRUE(busy.isPlaying());
}

TEST(ParticleEmitterTest, ThePoolNeverGrowsPastItsBoundWhateverCodeSets) {
    Engine eng;
    ParticleEmitter& e = emitter(eng);
    // The largest 32-bit int, for both the cap and the burst: the emitter's own bound has to win
    // over the field, and sums with these values must not overflow.
    e.maxParticles = 2147483647;
    e.burst = 2147483647;
    e.duration = 1;
    e.play();
    EXPECT_EQ(count(e), ParticleEmitter::kMostParticles);
}

// Each pool is bounded, and so is the scene as a whole: emitters together
// hold at most the scene's bound, the log says so once, and what dies or is
// cleared (or goes with its scene) is given back.
TEST(ParticleEmitterTest, TheSceneAsAWholeHoldsABoundedNumber) {
    // Declared outside the engine's block so that the count can be checked once more after the
    // engine is gone.
    testkit::LogCapture log;
    const std::string told = "particles: the scene holds " + std::to_string(ParticleCount::kMost) +
                             " at once, the most it may; more are not emitted";
    {
        Engine eng;
        std::vector<ParticleEmitter*> emitters;
        for (int i = 0; i < 5; ++i) {
            // Only the first emitter's particles die within the test; the others last 100 s, so
            // any later drop in the total has a known cause.
            ParticleEmitter& e = emitter(eng, i == 0 ? 0.5f : 100);
            e.maxParticles = ParticleEmitter::kMostParticles;
            e.burst = ParticleEmitter::kMostParticles;
            e.rate = 0;
            e.loop = false;
            e.play();
            emitters.push_back(&e);
        }
        std::size_t total = 0;
        for (const ParticleEmitter* e : emitters) total += e->particles().size();
        EXPECT_EQ(total, ParticleCount::kMost);
        EXPECT_EQ(eng.particles().live, total);
        EXPECT_EQ(log.count(told), 1);
        // The first emitter's burst dies out; the room it leaves is taken again.
        stepSeconds(eng, 1);
        EXPECT_EQ(eng.particles().live, ParticleCount::kMost - ParticleEmitter::kMostParticles);
        emitters[4]->clear();
        emitters[3]->play();
        EXPECT_EQ(count(*emitters[3]), ParticleEmitter::kMostParticles);
        EXPECT_EQ(eng.particles().live, ParticleCount::kMost);
        // Destroying the object must return its particles without a clear() first. The pointer in
        // emitters[3] dangles from here on.
        eng.scene().destroyImmediate(emitters[3]->object());
        EXPECT_EQ(eng.particles().live, ParticleCount::kMost - ParticleEmitter::kMostParticles);
    }
    EXPECT_EQ(log.count(told), 1);
}

TEST(ParticleEmitterTest, AScenesParticleSizeIsBounded) {
    const struct {
        // Kept as text because it is pasted into the JSON as it stands. The limit of 10 is itself
        // allowed, and 10.5 is the first value past it.
        const char* size;
        bool loads;
    } cases[] = {{"0.3", true}, {"10", true}, {"10.5", false}, {"100000000", false}, {"-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Engine eng;
        std::string error;
        const std::string text = std::string(R"({"objects": [{"name": "cup", "components": [
            {"type": "ParticleEmitter", "size": )") + c.size + "}]}]}";
        EXPECT_EQ(JsonSceneSource::buildFromText(text, "scenes/Steam.json", eng.scene(), error), c.loads) << error;
        if (!c.loads) {
            // The error has to name the allowed range, so that whoever wrote the scene can mend
            // it.
            EXPECT_NE(error.find("0 to 10"), std::string::npos) << error;
        }
    }
}

TEST(ParticleEmitterTest, GameTimeDrivesIt) {
    Engine eng;
    ParticleEmitter& e = emitter(eng);
    e.rate = 60;
    e.duration = 0;
    e.play();
    // At half speed one second of frames is 0.5 s of game time, and 60 a second gives 30.
    eng.time().timeScale = 0.5f;
    stepSeconds(eng, 1);
    EXPECT_EQ(count(e), 30);
    eng.setPaused(true);
    // A copy, so that it keeps the positions from before the paused second.
    const std::vector<Particle> before = e.particles();
    stepSeconds(eng, 1);
    ASSERT_EQ(count(e), 30);
    EXPECT_EQ(e.particles().back().position, before.back().position) << "nothing moves while paused";
}

TEST(ParticleEmitterTest, StopLetsLiveParticlesFadeOutAndClearRemovesThem) {
    Engine eng;
    ParticleEmitter& e = emitter(eng, 1);
    e.rate = 20;
    e.duration = 0;
    e.play();
    stepSeconds(eng, 0.5);
    e.stop();
    const int live = count(e);
    EXPECT_EQ(live, 10);
    EXPECT_FALSE(e.isPlaying());
    // Playing means new particles are still to come; alive also holds while old ones remain.
    EXPECT_TRUE(e.isAlive());

    stepFrames(eng, 31);  // the oldest is 0.97 s old
    EXPECT_EQ(count(e), live) << "no new ones, none gone before its time";
    const float oldest = e.particles().front().alpha;
    const float youngest = e.particles().back().alpha;
    EXPECT_LT(oldest, 0.1f);
    EXPECT_GT(youngest, oldest);
    // The oldest is now about 1.07 s old, past its lifetime of 1 s, while the youngest is only
    // about 0.62 s.
    stepFrames(eng, 6);
    EXPECT_LT(count(e), live);
    // The youngest, emitted just before stop(), has now passed 1 s as well.
    stepFrames(eng, 30);
    EXPECT_EQ(count(e), 0);
    EXPECT_FALSE(e.isAlive());

    e.play();
    stepSeconds(eng, 0.5);
    ASSERT_GT(count(e), 0);
    e.clear();
    EXPECT_EQ(count(e), 0);
    EXPECT_TRUE(e.isPlaying()) << "clearing keeps emitting";
}

// Builds a scene from JSON, runs it for half a second and returns copies of its particles, as the
// engine ends with the function. The rate is set before the first step, so it applies to the whole
// run.
std::vector<Particle> runFromSeed(std::uint64_t seed, float rate) {
    constexpr const char* kSteamingCup = R"({"objects": [
        {"name": "cup", "position": [1, 2], "components": [
            {"type": "ParticleEmitter", "style": 2, "burst": 4, "duration": 0, "lifetime": 3}]}
    ]})";
    Engine eng(Engine::Config{seed});
    std::string error;
    EXPECT_TRUE(JsonSceneSource::buildFromText(kSteamingCup, "scenes/Steam.json", eng.scene(), error)) << error;
    auto* e = eng.scene().find("cup")->findComponent<ParticleEmitter>();
    e->rate = rate;
    stepFrames(eng, 30);
    std::vector<Particle> out = e->particles();
    // The game's next draw, as a last particle: the same whatever was emitted.
    out.push_back({{static_cast<float>(eng.random().range(0, 1000)), 0, 0}, {}, 0, 0, 0, 0, 0});
    return out;
}

// Floats are compared exactly, since equal seeds must repeat the same arithmetic. The
// four-iterator std::equal also fails when the lengths differ.
bool sameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Particle& p, const Particle& q) {
        return p.position == q.position && p.velocity == q.velocity && p.age == q.age && p.size == q.size &&
               p.alpha == q.alpha;
    });
}

TEST(ParticleEmitterTest, TheSameSeedGivesTheSameParticles) {
    const std::vector<Particle> first = runFromSeed(7, 20);
    // The burst of 4, 20 a second for 0.5 s, and the extra entry holding the game's draw. The 3 s
    // lifetime means none has died.
    ASSERT_EQ(first.size(), 4u + 10u + 1u);
    EXPECT_TRUE(sameParticles(first, runFromSeed(7, 20)));
    EXPECT_FALSE(sameParticles(first, runFromSeed(8, 20)));
    // At a rate of 200 some 100 particles are emitted instead of 10, yet the game's next number
    // must be the same.
    EXPECT_EQ(first.back().position, runFromSeed(7, 200).back().position)
        << "the game's own draws do not depend on how many particles there were";
}

TEST(ParticleEmitterTest, StylesSetTheWayParticlesMove) {
    struct Case {
        const char* name;
        ParticleStyle style;
        float turn;    // the emitter's z rotation
        Vec3 heading;  // the sign of the mean velocity on x and y after a while
    };
    // Turning down, (0, -1), by 90 degrees about z gives (1, 0), hence the positive x. The -1 on y
    // expects the stream to be falling already after 0.1 s.
    const Case cases[] = {
        {"a stream pours down", ParticleStyle::Stream, 0, {0, -1, 0}},
        {"a tilted stream pours sideways first", ParticleStyle::Stream, 90, {1, -1, 0}},
        {"steam rises", ParticleStyle::Steam, 0, {0, 1, 0}},
        {"bubbles rise", ParticleStyle::Bubbles, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine eng;
        ParticleEmitter& e = emitter(eng);
        e.style = c.style;
        e.burst = 50;
        e.rate = 0;
        e.object().setEulerAngles({0, 0, c.turn});
        e.play();
        stepSeconds(eng, 0.1);
        Vec3 mean;
        for (const Particle& p : e.particles()) mean += p.velocity / static_cast<float>(count(e));
        // A mean below 0.2 counts as no heading, so the random scatter of 50 particles does not
        // pass for a direction.
        const auto sign = [](float v) { return std::abs(v) < 0.2f ? 0.0f : v > 0 ? 1.0f : -1.0f; };
        EXPECT_EQ((Vec3{sign(mean.x), sign(mean.y), 0}), c.heading) << toString(mean);
    }
}

TEST(ParticleEmitterTest, DisabledItHoldsNoParticlesAndPlaysOnlyWhenEnabled) {
    Engine eng;
    testkit::LogCapture log;
    ParticleEmitter& e = emitter(eng);
    e.playOnAwake = true;
    e.rate = 10;
    e.duration = 0;
    // playOnAwake was set after the component was added, so switching it off and on gives it a
    // fresh enabling to act on.
    e.setEnabled(false);
    e.setEnabled(true);
    EXPECT_TRUE(e.isPlaying()) << "plays on being enabled";
    stepSeconds(eng, 1);
    e.setEnabled(false);
    EXPECT_FALSE(e.isAlive());
    e.play();
    EXPECT_FALSE(e.isPlaying());
    // The whole log is compared, so the refused play() must be reported once and the enabled part
    // before it must log nothing.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"particle emitter on \"pan\" is disabled"});
}

}  // namespace

namespace {

TEST(ParticleEmitterTest, WithSoundItsStreamIsHeardAsLongAsItIsSeen) {
    for (const bool withSound : {true, false}) {
        SCOPED_TRACE(withSound ? "with sound" : "without sound");
        Engine eng;
        ParticleEmitter& pour = emitter(eng);
        pour.withSound = withSound;
        auto& sound = pour.object().addComponent<SoundSource>();
        sound.clip = {"pour"};
        sound.loop = true;
        sound.playOnAwake = false;
        stepFrames(eng, 1);

        pour.play();
        stepFrames(eng, 10);
        EXPECT_EQ(sound.isPlaying(), withSound);
        pour.stop();
        stepFrames(eng, 1);
        // The emitted particles live for 100 s, so the sound must end with the emitting and not
        // wait for the last particle to go.
        EXPECT_FALSE(sound.isPlaying());
    }

    // Without a sound source to play, the stream still flows; the lack is reported.
    testkit::LogCapture log;
    // This emitter's object has no SoundSource, though withSound asks for one.
    Engine eng;
    ParticleEmitter& steam = emitter(eng);
    steam.withSound = true;
    stepFrames(eng, 1);
    steam.play();
    stepFrames(eng, 10);
    EXPECT_TRUE(steam.isPlaying());
    EXPECT_GT(count(steam), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().find("missing"), std::string::npos) << log.lines().front();
}

}  // namespace

namespace {

TEST(ParticleEmitterTest, APaletteGivesEachParticleOneOfItsColours) {
    const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    Engine eng;
    ParticleEmitter& confetti = emitter(eng);
    confetti.palette = palette;
    // White at half alpha: the palette replaces the colour, while the alpha still scales how solid
    // each particle is.
    confetti.color = {1, 1, 1, 0.5f};
    confetti.burst = 60;
    confetti.loop = false;
    ParticleEmitter& plain = emitter(eng);
    plain.color = {0.2f, 0.4f, 0.6f, 1};
    plain.burst = 5;
    plain.loop = false;
    stepFrames(eng, 1);
    confetti.play();
    plain.play();
    stepFrames(eng, 2);

    std::vector<int> seen(palette.size(), 0);
    for (const Particle& p : confetti.particles()) {
        // An exact match works because the particle keeps the palette entry unchanged, alpha 1
        // included, and its fading is held apart in p.alpha.
        const auto it = std::find(palette.begin(), palette.end(), p.color);
        ASSERT_NE(it, palette.end());
        ++seen[static_cast<std::size_t>(it - palette.begin())];
        EXPECT_LE(p.alpha, 0.5f) << "the emitter's alpha still applies";
    }
    // 60 particles over three colours average 20 each, so asking for more than 5 leaves room for
    // chance but still catches a colour that is hardly picked.
    for (const int n : seen) EXPECT_GT(n, 5);
    for (const Particle& p : plain.particles()) EXPECT_EQ(p.color, plain.color);
}

}  // namespace
