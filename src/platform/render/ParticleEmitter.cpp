#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

namespace {

constexpr float kDegrees = kPi / 180.0f;
// Shorter cycles would repeat many times within one frame.
constexpr double kShortestCycle = 0.01;
// Cycles a frame runs one by one; see emitOver.
constexpr double kMostCyclesPerFrame = 100;
// Absorb the rounding of frame times summed up over a cycle.
constexpr double kTimeSlack = 1e-6;
constexpr double kCountSlack = 1e-4;
// The last part of each life in which a particle fades out.
constexpr float kFadeOut = 0.4f;

bool knownStyle(ParticleStyle style) {
    const int n = static_cast<int>(style);
    return n >= static_cast<int>(ParticleStyle::Stars) && n <= static_cast<int>(ParticleStyle::Confetti);
}

void refreshLook(Particle& p, const ParticleMotion& motion, float baseAlpha) {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.size = p.startSize * (1 + (motion.growth - 1) * t);
    const float in = motion.fadeIn > 0 ? std::min(t / motion.fadeIn, 1.0f) : 1.0f;
    const float out = std::min((1 - t) / kFadeOut, 1.0f);
    p.alpha = baseAlpha * std::min(in, out);
}

}  // namespace

void ParticleEmitter::declare(ClassDecl<ParticleEmitter>& d) {
    d.field("style", &ParticleEmitter::style)
        .field("color", &ParticleEmitter::color)
        .field("palette", &ParticleEmitter::palette)
        .field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("burst", &ParticleEmitter::burst)
        .field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("loop", &ParticleEmitter::loop)
        .field("duration", &ParticleEmitter::duration)
        .field("size", &ParticleEmitter::size, NumberRange{0, kLargestSize})
        .field("speed", &ParticleEmitter::speed)
        .field("maxParticles", &ParticleEmitter::maxParticles, NumberRange{0, kMostParticles})
        .field("sortOrder", &ParticleEmitter::sortOrder)
        .field("withSound", &ParticleEmitter::withSound);
}

TB_REGISTER(ParticleEmitter)

ParticleEmitter::State::~State() {
    if (count) count->live -= particles.size();
}

void ParticleEmitter::awake() {
    m_state->random.setSeed(engine().random().next());
    m_state->count = &engine().particles();
    // Ahead for every pool the game's scenes ask for; a larger one grows as it fills.
    constexpr std::size_t kReservedAhead = 1024;
    m_state->particles.reserve(std::min(poolSize(), kReservedAhead));
    if (!knownStyle(style))
        debugLog().write(ContentContext::prefix() + "particle emitter on \"" + object().name() + "\" has no style " +
                         std::to_string(static_cast<int>(style)) + ": it uses Stars");
}

void ParticleEmitter::onEnable() {
    if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
    stop();
    clear();
}

void ParticleEmitter::play() {
    // The stand-in for a missing emitter: its use has been reported already.
    if (!attached()) return;
    if (!isActiveAndEnabled()) {
        debugLog().write(ContentContext::prefix() + "particle emitter on \"" + object().name() + "\" is disabled");
        return;
    }
    m_state->emitting = true;
    startCycle();
    if (!loop && duration <= 0) m_state->emitting = false;
    if (withSound) object().getComponent<SoundSource>()->play();
}

void ParticleEmitter::stop() {
    m_state->emitting = false;
    if (withSound && attached()) object().getComponent<SoundSource>()->stop();
}

void ParticleEmitter::clear() { shrinkTo(0); }

void ParticleEmitter::shrinkTo(std::size_t live) {
    State& s = *m_state;
    if (s.count && live < s.particles.size()) s.count->live -= s.particles.size() - live;
    s.particles.resize(std::min(live, s.particles.size()));
}

void ParticleEmitter::update() {
    const float dt = engine().time().deltaTime;
    advanceParticles(dt);
    if (m_state->emitting) emitOver(dt);
}

void ParticleEmitter::advanceParticles(float dt) {
    const ParticleMotion& motion = motionOf(style);
    const float keep = std::clamp(1 - motion.drag * dt, 0.0f, 1.0f);
    auto& particles = m_state->particles;
    // Compacts in place, keeping the order a renderer draws them in.
    std::size_t live = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime - 1e-5f) continue;
        p.velocity.y += motion.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        refreshLook(p, motion, color.a);
        particles[live++] = p;
    }
    shrinkTo(live);
}

std::size_t ParticleEmitter::poolSize() const {
    // Code may set any number; the pool never grows past what a scene may ask for.
    return static_cast<std::size_t>(std::clamp(maxParticles, 0, kMostParticles));
}

void ParticleEmitter::emitOver(double dt) {
    State& s = *m_state;
    const bool endless = duration <= 0;
    const double cycle = std::max<double>(duration, kShortestCycle);
    double left = dt;
    // A very long frame (a stall, a huge step) would run its cycles one by
    // one. All of a frame's particles are born at its end, so the cycles past
    // the last few add nothing but their count, emitted at once.
    if (loop && !endless && left > kMostCyclesPerFrame * cycle) {
        const double skipped = std::floor(left / cycle) - kMostCyclesPerFrame;
        const double perCycle = std::max(0.0, burst + std::floor(rate * cycle + kCountSlack));
        emit(static_cast<long>(std::min(skipped * perCycle, static_cast<double>(poolSize()))));
        left -= skipped * cycle;
    }
    while (s.emitting && left > 0) {
        // Never negative, even when duration was shortened mid-cycle.
        const double slice = endless ? left : std::clamp(cycle - s.cycleTime, 0.0, left);
        s.cycleTime += slice;
        left -= slice;
        // Counting from the cycle start keeps rate x time exact over many frames.
        const double due = std::floor(rate * s.cycleTime + kCountSlack);
        if (due > s.emittedInCycle) {
            emit(static_cast<long>(std::min(due - s.emittedInCycle, static_cast<double>(poolSize()))));
            s.emittedInCycle = due;
        }
        if (!endless && s.cycleTime >= cycle - kTimeSlack) {
            if (loop)
                startCycle();
            else
                s.emitting = false;
        }
    }
}

void ParticleEmitter::startCycle() {
    m_state->cycleTime = 0;
    m_state->emittedInCycle = 0;
    emit(burst);
}

void ParticleEmitter::emit(long count) {
    const ParticleMotion& motion = motionOf(style);
    const std::size_t cap = poolSize();
    auto& particles = m_state->particles;
    Random& random = m_state->random;
    const Vec3 origin = object().position();
    const float turn = object().eulerAngles().z;
    ParticleCount* scene = m_state->count;
    // The scene as a whole holds a bounded number.
    const auto room = [scene] { return !scene || scene->live < ParticleCount::kMost; };
    if (count > 0 && !room() && !scene->told) {
        scene->told = true;
        debugLog().write("particles: the scene holds " + std::to_string(ParticleCount::kMost) +
                         " at once, the most it may; more are not emitted");
    }
    for (long i = 0; i < count && particles.size() < cap && room(); ++i) {
        Particle p;
        const float angle = (motion.direction + turn + random.range(-motion.spread, motion.spread)) * kDegrees;
        const float startSpeed = speed * random.range(motion.speedMin, motion.speedMax);
        p.velocity = {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0};
        p.startSize = std::min(size, kLargestSize) * random.range(motion.sizeMin, motion.sizeMax);
        const float offsetAngle = random.range(0.0f, 2 * kPi);
        const float offset = random.range(0.0f, motion.spawnRadius * p.startSize);
        p.position = origin + Vec3{std::cos(offsetAngle) * offset, std::sin(offsetAngle) * offset, 0};
        p.lifetime = lifetime;
        // Drawn only with a palette, so plain emitters keep their sequence.
        p.color = palette.empty()
                      ? color
                      : palette[static_cast<std::size_t>(random.range(0, static_cast<int>(palette.size())))];
        refreshLook(p, motion, color.a);
        particles.push_back(p);
        if (scene) ++scene->live;
    }
}

}  // namespace engine
