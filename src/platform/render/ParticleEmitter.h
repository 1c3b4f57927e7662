#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/FreshOnCopy.h"
#include "platform/render/ParticleCount.h"
#include "platform/render/ParticleStyle.h"

namespace engine {

// One live particle, in world space, as a renderer draws it.
struct Particle {
    Vec3 position;
    Vec3 velocity;  // world units per second
    float age = 0;  // seconds since it was emitted
    float lifetime = 1;
    float startSize = 0;
    float size = 0;                // world units now
    float alpha = 0;               // 0 to 1 now, the colour's alpha included
    Color color = Color::white();  // its own colour; alpha is the field above
};

// Emits particles from its object's position and moves them on game time.
//
// Playing runs emission cycles of `duration` seconds: each cycle starts with
// `burst` particles and then emits `rate` per second. With loop the cycles
// repeat until stop(); without it emission ends after one cycle. A duration
// of 0 means one endless cycle with loop, or the burst alone without.
// stop() ends emission and lets the live particles finish their lifetime;
// clear() removes them at once (and leaves the sound alone). Disabling the emitter stops and clears it;
// with playOnAwake it plays each time it is enabled.
//
// The live particles sit in a pool of maxParticles, reserved in advance up
// to 1,024 (every pool the game's scenes ask for), so a frame allocates
// nothing; a larger pool grows as it fills, so that thousands of emitters
// reserve no gigabytes. Emission beyond the cap, or past the scene's
// ParticleCount::kMost, is dropped. Each emitter
// draws its chances from its own generator, seeded once from the engine's
// random source when it wakes: the same seed gives the same particles, and
// the game's own draws do not depend on how many particles were emitted.
class ParticleEmitter final : public ComponentOf<ParticleEmitter> {
public:
    TB_TYPE(ParticleEmitter)
    static void declare(ClassDecl<ParticleEmitter>& d);

    ParticleStyle style = ParticleStyle::Stars;
    Color color = Color::white();
    // When not empty, each particle takes one of these colours, drawn at
    // emission (confetti in many colours); color's alpha still applies.
    std::vector<Color> palette;
    float rate = 10;     // particles per second while emitting
    float lifetime = 1;  // seconds
    int burst = 0;       // particles at the start of each cycle
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;  // seconds of one cycle
    float size = 0.3f;   // start size in world units
    float speed = 1;     // start speed in world units per second
    // Scene files may ask for 0 to kMostParticles, and for a size of 0 to
    // kLargestSize: a larger particle covers the whole screen (code may set
    // any; particles are emitted no larger).
    static constexpr int kMostParticles = 10000;
    static constexpr float kLargestSize = 10;
    int maxParticles = 100;
    int sortOrder = 0;
    // Play and stop also play and stop the sound source on the same object,
    // so a pour or a boil sounds as long as it is seen.
    bool withSound = false;

    void play();
    void stop();
    void clear();
    bool isPlaying() const { return m_state->emitting; }
    // Emitting, or particles still alive.
    bool isAlive() const { return m_state->emitting || !m_state->particles.empty(); }
    const std::vector<Particle>& particles() const { return m_state->particles; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct State {
        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        // Gives its particles back to the engine's count.
        ~State();
        std::vector<Particle> particles;
        ParticleCount* count = nullptr;
        Random random;
        bool emitting = false;
        double cycleTime = 0;
        double emittedInCycle = 0;
    };
    void advanceParticles(float dt);
    void emitOver(double dt);
    void startCycle();
    void emit(long count);
    // Keeps the engine's count as the pool shrinks to live particles.
    void shrinkTo(std::size_t live);
    std::size_t poolSize() const;

    FreshOnCopy<State> m_state;
};

}  // namespace engine
