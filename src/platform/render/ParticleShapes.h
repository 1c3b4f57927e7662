#pragma once

#include <cstddef>
#include <string>

#include "platform/render/ParticleStyle.h"

namespace engine {

// How a style's particles look: a small SVG, white so that the emitter's
// colour tints it, in the game's soft rounded style.
const std::string& particleShape(ParticleStyle style);

// Shapes that point along their flight (a droplet) or tumble (confetti) turn;
// the rest stay upright.
enum class ParticleTurn { Upright, AlongFlight, Tumble };
ParticleTurn particleTurn(ParticleStyle style);
// Width over height of the drawn rectangle.
float particleAspect(ParticleStyle style);

struct Particle;
// The turn in radians of the particle at index of its emitter's pool: along
// its flight, or tumbling each its own way and speed from its place in the
// pool (no chance drawn, so replays stay the same).
float particleAngle(ParticleStyle style, const Particle& particle, std::size_t index);

}  // namespace engine
